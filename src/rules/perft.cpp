// Perft as a walk of bitboards alone: each position is three words passed by value, so a
// move is a few exclusive ors and nothing is taken back. The last ply is counted, not made.
#include "rules/perft.h"

#include <bit>
#include <cstddef>
#include <vector>

#include "rules/board.h"
#include "rules/shadow.h"

namespace rules {

namespace {

struct Position {
    uint64_t black, white, kings;
};

// The board shape, from the shadow's layout: Black moves towards the low bits.
struct Shape {
    uint64_t playable = 0, crown = 0;
    int shortShift = 0, longShift = 0;
};
Shape shape;

// One position's count at one remaining depth, keyed by the whole position so that a hit
// is never a different position.
struct TableEntry {
    Position position;
    uint64_t count;  // above the low 16 bits; they hold the side to move and the remaining depth, 0 when unused
};
std::vector<TableEntry> table;

template <bool TOWARDS_LOW>
uint64_t shift(uint64_t bits, int n) {
    return TOWARDS_LOW ? bits >> n : bits << n;
}

template <bool BLACK_MOVES>
uint64_t tag(int remaining) {
    return uint64_t(BLACK_MOVES ? BLACK : WHITE) << 8 | uint64_t(remaining);
}

TableEntry& slot(const Position& p, uint64_t key) {
    uint64_t h = p.black * 0x9E3779B97F4A7C15ull;
    h ^= std::rotl(p.white * 0xC2B2AE3D27D4EB4Full, 21);
    h ^= std::rotl(p.kings * 0x165667B19E3779F9ull, 42);
    h ^= key * 0xD6E8FEB86659FD93ull;
    h ^= h >> 29;
    return table[h & (table.size() - 1)];
}

struct Walk {
    int depth;         // complete moves to count
    bool allDepths;    // count every depth on the way, not only the last
    uint64_t* counts;  // counts[d]: positions after d moves

    template <bool BLACK_MOVES>
    uint64_t turn(const Position& p, int done);
    template <bool BLACK_MOVES>
    uint64_t quietMoves(const Position& p, int done);
    template <bool BLACK_MOVES>
    uint64_t captures(const Position& p, int done);
    template <bool BLACK_MOVES>
    uint64_t jumpsOn(const Position& p, uint64_t piece, int done);
    template <bool BLACK_MOVES, bool TOWARDS_LOW>
    uint64_t jumps(const Position& p, uint64_t movers, int n, int done);
};

// The side's pieces, the opponent's and the empty squares.
template <bool BLACK_MOVES>
struct Sides {
    uint64_t own, enemy, empty;
    explicit Sides(const Position& p)
        : own(BLACK_MOVES ? p.black : p.white),
          enemy(BLACK_MOVES ? p.white : p.black),
          empty(shape.playable & ~(p.black | p.white)) {}
};

// Whether the movers can jump; men move forward only, towards the low bits for Black.
template <bool BLACK_MOVES>
bool canJump(const Sides<BLACK_MOVES>& s, uint64_t forward, uint64_t backward) {
    const int a = shape.shortShift, b = shape.longShift;
    const uint64_t ahead = shift<BLACK_MOVES>(shift<BLACK_MOVES>(forward, a) & s.enemy, a) |
                           shift<BLACK_MOVES>(shift<BLACK_MOVES>(forward, b) & s.enemy, b);
    const uint64_t behind = shift<!BLACK_MOVES>(shift<!BLACK_MOVES>(backward, a) & s.enemy, a) |
                            shift<!BLACK_MOVES>(shift<!BLACK_MOVES>(backward, b) & s.enemy, b);
    return ((ahead | behind) & s.empty) != 0;
}

template <bool BLACK_MOVES>
uint64_t stepCount(const Sides<BLACK_MOVES>& s, uint64_t kings) {
    const int a = shape.shortShift, b = shape.longShift;
    const uint64_t backward = s.own & kings;
    return uint64_t(std::popcount(shift<BLACK_MOVES>(s.own, a) & s.empty) +
                    std::popcount(shift<BLACK_MOVES>(s.own, b) & s.empty) +
                    std::popcount(shift<!BLACK_MOVES>(backward, a) & s.empty) +
                    std::popcount(shift<!BLACK_MOVES>(backward, b) & s.empty));
}

// A turn starts after done complete moves; returns the positions at the last depth below it.
template <bool BLACK_MOVES>
uint64_t Walk::turn(const Position& p, int done) {
    if (allDepths) ++counts[done];
    if (done == depth) return 1;
    const Sides<BLACK_MOVES> s(p);
    const bool capture = canJump(s, s.own, s.own & p.kings);
    if (!capture && done + 1 == depth) {
        const uint64_t n = stepCount(s, p.kings);
        if (allDepths) counts[depth] += n;
        return n;
    }
    TableEntry* entry = nullptr;
    const int remaining = depth - done;
    const uint64_t key = tag<BLACK_MOVES>(remaining);
    if (!table.empty() && remaining >= 2) {
        entry = &slot(p, key);
        if ((entry->count & 0xFFFF) == key && entry->position.black == p.black && entry->position.white == p.white &&
            entry->position.kings == p.kings)
            return entry->count >> 16;
    }
    const uint64_t total = capture ? captures<BLACK_MOVES>(p, done) : quietMoves<BLACK_MOVES>(p, done);
    if (entry != nullptr) *entry = {p, total << 16 | key};
    return total;
}

// Every step, each direction's movers at once. A step ends the turn; a man that reaches
// the far row is crowned.
template <bool BLACK_MOVES>
uint64_t Walk::quietMoves(const Position& p, int done) {
    const Sides<BLACK_MOVES> s(p);
    const int a = shape.shortShift, b = shape.longShift;
    const uint64_t backward = s.own & p.kings;
    const uint64_t targets[4] = {shift<BLACK_MOVES>(s.own, a) & s.empty, shift<BLACK_MOVES>(s.own, b) & s.empty,
                                 shift<!BLACK_MOVES>(backward, a) & s.empty,
                                 shift<!BLACK_MOVES>(backward, b) & s.empty};
    const int shifts[4] = {a, b, a, b};
    uint64_t total = 0;
    for (int k = 0; k < 4; ++k) {
        for (uint64_t to = targets[k]; to != 0; to &= to - 1) {
            const uint64_t toBit = to & -to;
            const uint64_t fromBit = k < 2 ? shift<!BLACK_MOVES>(toBit, shifts[k]) : shift<BLACK_MOVES>(toBit, shifts[k]);
            const uint64_t path = fromBit | toBit;
            Position child = p;
            (BLACK_MOVES ? child.black : child.white) ^= path;
            if (p.kings & fromBit)
                child.kings ^= path;
            else
                child.kings |= toBit & shape.crown;
            total += turn<!BLACK_MOVES>(child, done + 1);
        }
    }
    return total;
}

template <bool BLACK_MOVES>
uint64_t Walk::captures(const Position& p, int done) {
    const uint64_t own = BLACK_MOVES ? p.black : p.white;
    const uint64_t backward = own & p.kings;
    const int a = shape.shortShift, b = shape.longShift;
    return jumps<BLACK_MOVES, BLACK_MOVES>(p, own, a, done) + jumps<BLACK_MOVES, BLACK_MOVES>(p, own, b, done) +
           jumps<BLACK_MOVES, !BLACK_MOVES>(p, backward, a, done) +
           jumps<BLACK_MOVES, !BLACK_MOVES>(p, backward, b, done);
}

// The movers' jumps in one direction, each followed to the end of its chain: every
// distinct chain is one move.
template <bool BLACK_MOVES, bool TOWARDS_LOW>
uint64_t Walk::jumps(const Position& p, uint64_t movers, int n, int done) {
    const Sides<BLACK_MOVES> s(p);
    uint64_t total = 0;
    for (uint64_t to = shift<TOWARDS_LOW>(shift<TOWARDS_LOW>(movers, n) & s.enemy, n) & s.empty; to != 0;
         to &= to - 1) {
        const uint64_t toBit = to & -to;
        const uint64_t overBit = shift<!TOWARDS_LOW>(toBit, n);
        const uint64_t fromBit = shift<!TOWARDS_LOW>(overBit, n);
        Position child = p;
        (BLACK_MOVES ? child.black : child.white) ^= fromBit | toBit;
        (BLACK_MOVES ? child.white : child.black) ^= overBit;
        child.kings &= ~overBit;
        if (p.kings & fromBit) {
            child.kings ^= fromBit | toBit;
        } else if (toBit & shape.crown) {
            // A crowned man ends its move.
            child.kings |= toBit;
            total += turn<!BLACK_MOVES>(child, done + 1);
            continue;
        }
        total += jumpsOn<BLACK_MOVES>(child, toBit, done);
    }
    return total;
}

// After a jump the same piece goes on while it can capture; otherwise the move is over.
template <bool BLACK_MOVES>
uint64_t Walk::jumpsOn(const Position& p, uint64_t piece, int done) {
    const Sides<BLACK_MOVES> s(p);
    const uint64_t backward = piece & p.kings;
    if (!canJump(s, piece, backward)) return turn<!BLACK_MOVES>(p, done + 1);
    const int a = shape.shortShift, b = shape.longShift;
    return jumps<BLACK_MOVES, BLACK_MOVES>(p, piece, a, done) + jumps<BLACK_MOVES, BLACK_MOVES>(p, piece, b, done) +
           jumps<BLACK_MOVES, !BLACK_MOVES>(p, backward, a, done) +
           jumps<BLACK_MOVES, !BLACK_MOVES>(p, backward, b, done);
}

uint64_t run(int depth, bool allDepths, uint64_t* counts) {
    // The layout is the shadow's; the cells are only read.
    syncShadow();
    shape = Shape{shadowLayout.playable, 0, shadowLayout.shortShift, shadowLayout.longShift};
    for (int i = 1; i <= playableCount; ++i)
        if (crownRow[playableSquares[i]] == 1) shape.crown |= shadowLayout.bitOf[playableSquares[i]];
    const Position start{shadow.black, shadow.white, shadow.kings};
    Walk walk{depth, allDepths, counts};
    return sideToMove == BLACK ? walk.turn<true>(start, 0) : walk.turn<false>(start, 0);
}

}  // namespace

void perftAllDepths(int16_t depth, uint64_t counts[MAX_PERFT_DEPTH + 1]) {
    for (int d = 0; d <= MAX_PERFT_DEPTH; ++d) counts[d] = 0;
    if (table.empty()) {
        run(depth, true, counts);
        return;
    }
    // A table's hit skips the shallower positions below it, so each depth is its own walk;
    // the shallower walks fill the table for the deeper ones.
    counts[0] = 1;
    for (int16_t d = 1; d <= depth; ++d) counts[d] = run(d, false, counts);
}

uint64_t perft(int16_t depth) {
    uint64_t counts[MAX_PERFT_DEPTH + 1];
    const int16_t d = depth <= 0 ? int16_t(0) : depth;
    perftAllDepths(d, counts);
    return counts[d];
}

void setPerftTable(uint32_t megabytes) {
    table.clear();
    table.shrink_to_fit();
    if (megabytes == 0) return;
    const std::size_t entries = std::bit_floor(std::size_t(megabytes) * 1024 * 1024 / sizeof(TableEntry));
    table.assign(entries, TableEntry{{0, 0, 0}, 0});
}

}  // namespace rules
