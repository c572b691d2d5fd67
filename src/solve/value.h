// A position's value with perfect play, for the side to move: won or lost after a number
// of plies (a win as soon as it can, a loss as late as it can), or drawn.
#pragma once
#include <cstdint>
#include <string>

#include "solve/geometry.h"
#include "solve/position.h"

namespace solve {

using Value = uint16_t;
constexpr Value UNKNOWN = 0;
constexpr Value DRAW = 1;
constexpr Value NOT_A_POSITION = 0xFFFF;  // a table slot no game can reach
constexpr int MAX_PLY = 30000;

inline Value lossIn(int ply) {
    return Value(2 + 2 * ply);
}
inline Value winIn(int ply) {
    return Value(3 + 2 * ply);
}
inline bool isWin(Value v) {
    return v >= 2 && v != NOT_A_POSITION && (v & 1);
}
inline bool isLoss(Value v) {
    return v >= 2 && v != NOT_A_POSITION && !(v & 1);
}
inline int plyOf(Value v) {
    return (v - 2) / 2;
}

// "win in N", "loss in N" (N in moves of the side to move) or "draw".
std::string valueText(Value v);

// The value of a position whose game is over (the side to move won or lost at ply 0), or
// UNKNOWN while it goes on; moveCount is the number of moves of the side to move.
inline Value gameOverValue(const Geometry& g, const Pos& p, int moveCount) {
    bool moverWins;
    if (g.variant == 2 && p.kingBits() != 0) {
        // The first to crown a man has won.
        moverWins = ((p.white & p.kingBits()) != 0) == p.whiteToMove();
    } else if (moveCount != 0) {
        return UNKNOWN;
    } else {
        moverWins = false;
    }
    if (g.variant == 1) moverWins = !moverWins;  // the side that cannot move wins
    return moverWins ? winIn(0) : lossIn(0);
}

// A value from the children's values, each seen from the side to move after the move,
// counting only those already known below ply: what the position is at that ply, or
// UNKNOWN. A win takes the quickest lost child, a loss the slowest won child.
struct ChildrenAtPly {
    int ply;
    int best = -1;        // quickest lost child's ply
    int slowest = -1;     // slowest won child's ply
    bool open = false;    // a child not yet known to be won
    int later = MAX_PLY;  // the soonest ply of a child known but not yet counted
    void add(Value child) {
        if (child >= 2 && child != NOT_A_POSITION && plyOf(child) >= ply && plyOf(child) < later)
            later = plyOf(child);
        if (child >= 2 && child != NOT_A_POSITION && plyOf(child) < ply) {
            if (isLoss(child)) {
                if (best < 0 || plyOf(child) < best) best = plyOf(child);
            } else if (plyOf(child) > slowest) {
                slowest = plyOf(child);
            }
            return;
        }
        open = true;
    }
    Value result() const {
        if (best >= 0) return winIn(best + 1);
        if (!open && slowest >= 0) return lossIn(slowest + 1);
        return UNKNOWN;
    }
};

}  // namespace solve
