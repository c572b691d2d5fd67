// Every complete move of the side to move, by the game's rules: a capture is compulsory,
// men go forward only and kings both ways, a capture goes on with the same piece while it
// can and ends when a man is crowned. Each chain of jumps is one move.
#pragma once
#include <cstdint>

#include "solve/geometry.h"
#include "solve/position.h"

namespace solve {

constexpr int MAX_PATH = 28;  // a chain takes at most 25 pieces

// Calls f(after, path, length, capture) for each move: path[0] is the square it starts
// from and path[1..length-1] the squares it lands on. Returns the number of moves.
template <class F>
int forEachMove(const Geometry& g, const Pos& p, F&& f);

namespace detail {

inline bool has(uint64_t bits, int n) {
    return n >= 0 && ((bits >> n) & 1) != 0;
}

template <class F>
struct MoveWalk {
    const Geometry& g;
    F& f;
    bool white;
    int count = 0;
    uint8_t path[MAX_PATH + 1] = {};

    void emit(uint64_t own, uint64_t enemy, uint64_t kings, uint64_t sideBit, int length, bool capture) {
        Pos after;
        after.black = white ? enemy : own;
        after.white = white ? own : enemy;
        after.kings = kings | (sideBit ^ WHITE_TO_MOVE);
        ++count;
        f(after, static_cast<const uint8_t*>(path), length, capture);
    }

    // The piece stands on path[length - 1], taken out of own; it has just jumped.
    void goOn(uint64_t own, uint64_t enemy, uint64_t kings, uint64_t sideBit, bool king, int length) {
        const int at = path[length - 1];
        const uint64_t empty = g.all & ~(own | enemy);
        bool jumped = false;
        for (int d = 0; d < 4; ++d) {
            if (!king && (d >= 2) != white) continue;
            const int over = g.step[at][d], to = g.land[at][d];
            if (to < 0 || !has(enemy, over) || !has(empty, to)) continue;
            jumped = true;
            jump(own, enemy, kings, sideBit, king, length, over, to);
        }
        if (!jumped) {
            const uint64_t bit = uint64_t(1) << at;
            emit(own | bit, enemy, kings | (king ? bit : 0), sideBit, length, true);
        }
    }

    void jump(uint64_t own, uint64_t enemy, uint64_t kings, uint64_t sideBit, bool king, int length, int over,
              int to) {
        if (length >= MAX_PATH) return;  // no board we allow has a chain this long
        const uint64_t overBit = uint64_t(1) << over;
        path[length] = uint8_t(to);
        if (!king && has(g.crown, to)) {
            const uint64_t bit = uint64_t(1) << to;
            emit(own | bit, enemy & ~overBit, (kings & ~overBit) | bit, sideBit, length + 1, true);
            return;
        }
        goOn(own, enemy & ~overBit, kings & ~overBit, sideBit, king, length + 1);
    }

    int run(const Pos& p) {
        const uint64_t sideBit = p.kings & WHITE_TO_MOVE;
        const uint64_t kings = p.kingBits();
        const uint64_t own = white ? p.white : p.black, enemy = white ? p.black : p.white;
        const uint64_t empty = g.all & ~(own | enemy);
        for (uint64_t movers = own; movers; movers &= movers - 1) {
            const int s = __builtin_ctzll(movers);
            const uint64_t bit = uint64_t(1) << s;
            const bool king = (kings & bit) != 0;
            for (int d = 0; d < 4; ++d) {
                if (!king && (d >= 2) != white) continue;
                const int over = g.step[s][d], to = g.land[s][d];
                if (to < 0 || !has(enemy, over) || !has(empty, to)) continue;
                path[0] = uint8_t(s);
                jump(own & ~bit, enemy, kings & ~bit, sideBit, king, 1, over, to);
            }
        }
        if (count != 0) return count;
        for (uint64_t movers = own; movers; movers &= movers - 1) {
            const int s = __builtin_ctzll(movers);
            const uint64_t bit = uint64_t(1) << s;
            const bool king = (kings & bit) != 0;
            for (int d = 0; d < 4; ++d) {
                if (!king && (d >= 2) != white) continue;
                const int to = g.step[s][d];
                if (!has(empty, to)) continue;
                const uint64_t toBit = uint64_t(1) << to;
                const bool crowned = king || has(g.crown, to);
                path[0] = uint8_t(s);
                path[1] = uint8_t(to);
                emit((own & ~bit) | toBit, enemy, (kings & ~bit) | (crowned ? toBit : 0), sideBit, 2, false);
            }
        }
        return count;
    }
};

}  // namespace detail

template <class F>
int forEachMove(const Geometry& g, const Pos& p, F&& f) {
    detail::MoveWalk<F> walk{g, f, p.whiteToMove()};
    return walk.run(p);
}

// The positions after each move; at most MAX_MOVES of them (more is a fault: see overflow).
constexpr int MAX_MOVES = 256;
struct MoveList {
    int count = 0;
    bool overflow = false;
    Pos after[MAX_MOVES];
};
void generateMoves(const Geometry& g, const Pos& p, MoveList& list);

// Positions after 1..depth complete moves, as the project's perft counts them.
uint64_t solverPerft(const Geometry& g, const Pos& p, int depth);

}  // namespace solve
