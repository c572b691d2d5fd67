// Perft as a walk of bitboards alone: each position is three words passed by value, so a
// move is a few exclusive ors and nothing is taken back. The last ply is counted, not made.
#include "rules/perft.h"

#include <bit>
#include <cstddef>
#include <vector>

#include "rules/board.h"
#include "rules/shadow.h"
#include "rules/shadow_movegen.h"

namespace rules {

namespace {

using Bits = Shadow;

// The board shape's squares, from the shadow's layout: Black moves towards the low bits.
struct Shape {
    uint64_t playable = 0, crown = 0;
};
Shape shape;

// One position's count at one remaining depth, keyed by the whole position so that a hit
// is never a different position.
struct TableEntry {
    Bits position;
    // The count above the low 16 bits; they hold the side to move and the remaining
    // depth, 0 when unused.
    uint64_t count;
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

TableEntry& slot(const Bits& p, uint64_t key) {
    uint64_t h = p.black * 0x9E3779B97F4A7C15ull;
    h ^= std::rotl(p.white * 0xC2B2AE3D27D4EB4Full, 21);
    h ^= std::rotl(p.kings * 0x165667B19E3779F9ull, 42);
    h ^= key * 0xD6E8FEB86659FD93ull;
    h ^= h >> 29;
    return table[h & (table.size() - 1)];
}

// Rows of 5, 7, 9 or 11 slots make the diagonals' shifts 2 and 3 up to 5 and 6: each walk
// has its shifts built in.
template <int SHORT>
struct Walk {
    static constexpr int a = SHORT, b = SHORT + 1;
    int depth;         // complete moves to count
    bool allDepths;    // count every depth on the way, not only the last
    uint64_t* counts;  // counts[d]: positions after d moves

    template <bool BLACK_MOVES>
    uint64_t turn(const Bits& p, int done);
    template <bool BLACK_MOVES>
    uint64_t lastPly(const Bits& p);
    template <bool BLACK_MOVES>
    uint64_t quietMoves(const Bits& p, int done);
    template <bool BLACK_MOVES, bool TOWARDS_LOW, int N>
    uint64_t steps(const Bits& p, uint64_t movers, int done);
    template <bool BLACK_MOVES, bool LAST>
    uint64_t chains(const Bits& p, uint64_t forward, uint64_t backward, int done);
    template <bool BLACK_MOVES, bool LAST, bool TOWARDS_LOW, int N>
    uint64_t jumps(const Bits& p, uint64_t movers, int done);
};

// The side's pieces, the opponent's and the empty squares.
template <bool BLACK_MOVES>
struct Sides {
    uint64_t own, enemy, empty;
    explicit Sides(const Bits& p)
        : own(BLACK_MOVES ? p.black : p.white),
          enemy(BLACK_MOVES ? p.white : p.black),
          empty(shape.playable & ~(p.black | p.white)) {}
};

// Whether the movers can jump; men move forward only, towards the low bits for Black.
template <int a, int b, bool BLACK_MOVES>
bool canJump(const Sides<BLACK_MOVES>& s, uint64_t forward, uint64_t backward) {
    const uint64_t ahead = shift<BLACK_MOVES>(shift<BLACK_MOVES>(forward, a) & s.enemy, a) |
                           shift<BLACK_MOVES>(shift<BLACK_MOVES>(forward, b) & s.enemy, b);
    const uint64_t behind = shift<!BLACK_MOVES>(shift<!BLACK_MOVES>(backward, a) & s.enemy, a) |
                            shift<!BLACK_MOVES>(shift<!BLACK_MOVES>(backward, b) & s.enemy, b);
    return ((ahead | behind) & s.empty) != 0;
}

template <int a, int b, bool BLACK_MOVES>
uint64_t stepCount(const Sides<BLACK_MOVES>& s, uint64_t kings) {
    const uint64_t backward = s.own & kings;
    return uint64_t(std::popcount(shift<BLACK_MOVES>(s.own, a) & s.empty) +
                    std::popcount(shift<BLACK_MOVES>(s.own, b) & s.empty) +
                    std::popcount(shift<!BLACK_MOVES>(backward, a) & s.empty) +
                    std::popcount(shift<!BLACK_MOVES>(backward, b) & s.empty));
}

#ifdef ZUVIK_CHECK_BITBOARD
// The walk's view of a position against the cell generator's list: one entry a jump (or
// step) from a square in a direction.
template <int a, int b, bool BLACK_MOVES>
void checkAgainstCells(const Bits& p) {
    const Sides<BLACK_MOVES> s(p);
    const uint64_t backward = s.own & p.kings;
    const bool capture = canJump<a, b>(s, s.own, backward);
    int entries = int(stepCount<a, b>(s, p.kings));
    if (capture) {
        const auto landings = [&](uint64_t movers, int n, bool towardsLow) {
            const uint64_t over = (towardsLow ? movers >> n : movers << n) & s.enemy;
            return std::popcount((towardsLow ? over >> n : over << n) & s.empty);
        };
        entries = landings(s.own, a, BLACK_MOVES) + landings(s.own, b, BLACK_MOVES) +
                  landings(backward, a, !BLACK_MOVES) + landings(backward, b, !BLACK_MOVES);
    }
    checkPerftPosition(p, BLACK_MOVES ? BLACK : WHITE, capture, entries);
}
#endif

// The moves of a position on the last ply, counted.
template <int SHORT>
template <bool BLACK_MOVES>
uint64_t Walk<SHORT>::lastPly(const Bits& p) {
#ifdef ZUVIK_CHECK_BITBOARD
    checkAgainstCells<a, b, BLACK_MOVES>(p);
#endif
    const Sides<BLACK_MOVES> s(p);
    const uint64_t backward = s.own & p.kings;
    if (!canJump<a, b>(s, s.own, backward)) return stepCount<a, b>(s, p.kings);
    // A man goes on only forward, where the squares its jump emptied behind it play no
    // part: the landings it can jump on from are known before the jump, and every other
    // landing ends a move (a man crowned has no square ahead, so none to jump on from).
    const uint64_t men = s.own & ~p.kings;
    const uint64_t jumpers = shift<!BLACK_MOVES>(shift<!BLACK_MOVES>(s.empty, a) & s.enemy, a) |
                             shift<!BLACK_MOVES>(shift<!BLACK_MOVES>(s.empty, b) & s.enemy, b);
    const uint64_t landA = shift<BLACK_MOVES>(shift<BLACK_MOVES>(men, a) & s.enemy, a) & s.empty;
    const uint64_t landB = shift<BLACK_MOVES>(shift<BLACK_MOVES>(men, b) & s.enemy, b) & s.empty;
    const uint64_t goOnA = landA & jumpers, goOnB = landB & jumpers;
    uint64_t total = uint64_t(std::popcount(landA ^ goOnA) + std::popcount(landB ^ goOnB));
    if ((goOnA | goOnB) != 0) [[unlikely]]
        total += jumps<BLACK_MOVES, true, BLACK_MOVES, a>(p, shift<!BLACK_MOVES>(goOnA, 2 * a), 0) +
                 jumps<BLACK_MOVES, true, BLACK_MOVES, b>(p, shift<!BLACK_MOVES>(goOnB, 2 * b), 0);
    if (backward != 0) total += chains<BLACK_MOVES, true>(p, backward, backward, 0);
    return total;
}

// A turn starts after done complete moves; returns the positions at the last depth below it.
template <int SHORT>
template <bool BLACK_MOVES>
uint64_t Walk<SHORT>::turn(const Bits& p, int done) {
    if (allDepths) ++counts[done];
    if (done == depth) return 1;
    if (done + 1 == depth) {
        const uint64_t n = lastPly<BLACK_MOVES>(p);
        if (allDepths) counts[depth] += n;
        return n;
    }
#ifdef ZUVIK_CHECK_BITBOARD
    checkAgainstCells<a, b, BLACK_MOVES>(p);
#endif
    TableEntry* entry = nullptr;
    const int remaining = depth - done;
    const uint64_t key = tag<BLACK_MOVES>(remaining);
    if (!table.empty() && remaining >= 2) {
        entry = &slot(p, key);
        if ((entry->count & 0xFFFF) == key && entry->position.black == p.black &&
            entry->position.white == p.white && entry->position.kings == p.kings)
            return entry->count >> 16;
    }
    const Sides<BLACK_MOVES> s(p);
    const uint64_t backward = s.own & p.kings;
    const uint64_t total = canJump<a, b>(s, s.own, backward)
                               ? chains<BLACK_MOVES, false>(p, s.own, backward, done)
                               : quietMoves<BLACK_MOVES>(p, done);
    // A count too large for the entry is not kept rather than kept cut short.
    if (entry != nullptr && total >> 48 == 0) *entry = {p, total << 16 | key};
    return total;
}

// Every step, each direction's movers at once. A step ends the turn; a man that reaches
// the far row is crowned.
template <int SHORT>
template <bool BLACK_MOVES>
uint64_t Walk<SHORT>::quietMoves(const Bits& p, int done) {
    const uint64_t own = BLACK_MOVES ? p.black : p.white;
    const uint64_t backward = own & p.kings;
    return steps<BLACK_MOVES, BLACK_MOVES, a>(p, own, done) +
           steps<BLACK_MOVES, BLACK_MOVES, b>(p, own, done) +
           steps<BLACK_MOVES, !BLACK_MOVES, a>(p, backward, done) +
           steps<BLACK_MOVES, !BLACK_MOVES, b>(p, backward, done);
}

// The movers' steps in one direction. When the children are on the last ply but one,
// their own moves are counted here, without a turn of their own.
template <int SHORT>
template <bool BLACK_MOVES, bool TOWARDS_LOW, int N>
uint64_t Walk<SHORT>::steps(const Bits& p, uint64_t movers, int done) {
    const uint64_t empty = shape.playable & ~(p.black | p.white);
    const bool childLast = done + 2 == depth;
    uint64_t total = 0;
    for (uint64_t to = shift<TOWARDS_LOW>(movers, N) & empty; to != 0; to &= to - 1) {
        const uint64_t toBit = to & -to;
        const uint64_t fromBit = shift<!TOWARDS_LOW>(toBit, N);
        const uint64_t path = fromBit | toBit;
        Bits child = p;
        (BLACK_MOVES ? child.black : child.white) ^= path;
        if (p.kings & fromBit)
            child.kings ^= path;
        else
            child.kings |= toBit & shape.crown;
        if (childLast) {
            const uint64_t n = lastPly<!BLACK_MOVES>(child);
            if (allDepths) {
                ++counts[done + 1];
                counts[depth] += n;
            }
            total += n;
        } else {
            total += this->template turn<!BLACK_MOVES>(child, done + 1);
        }
    }
    return total;
}

// The pieces' jumps in all four directions (backward: the kings among them), each
// followed to the end of its chain: every distinct chain is one move. On the last ply a
// finished move is only counted.
template <int SHORT>
template <bool BLACK_MOVES, bool LAST>
uint64_t Walk<SHORT>::chains(const Bits& p, uint64_t forward, uint64_t backward, int done) {
    return jumps<BLACK_MOVES, LAST, BLACK_MOVES, a>(p, forward, done) +
           jumps<BLACK_MOVES, LAST, BLACK_MOVES, b>(p, forward, done) +
           jumps<BLACK_MOVES, LAST, !BLACK_MOVES, a>(p, backward, done) +
           jumps<BLACK_MOVES, LAST, !BLACK_MOVES, b>(p, backward, done);
}

template <int SHORT>
template <bool BLACK_MOVES, bool LAST, bool TOWARDS_LOW, int N>
uint64_t Walk<SHORT>::jumps(const Bits& p, uint64_t movers, int done) {
    const Sides<BLACK_MOVES> s(p);
    uint64_t total = 0;
    for (uint64_t to = shift<TOWARDS_LOW>(shift<TOWARDS_LOW>(movers, N) & s.enemy, N) & s.empty; to != 0;
         to &= to - 1) {
        const uint64_t toBit = to & -to;
        const uint64_t overBit = shift<!TOWARDS_LOW>(toBit, N);
        const uint64_t fromBit = shift<!TOWARDS_LOW>(overBit, N);
        Bits child = p;
        (BLACK_MOVES ? child.black : child.white) ^= fromBit | toBit;
        (BLACK_MOVES ? child.white : child.black) ^= overBit;
        child.kings &= ~overBit;
        uint64_t backward = 0;
        if (p.kings & fromBit) {
            child.kings ^= fromBit | toBit;
            backward = toBit;
        } else if (toBit & shape.crown) {
            // A crowned man ends its move.
            child.kings |= toBit;
            total += LAST ? 1 : this->template turn<!BLACK_MOVES>(child, done + 1);
            continue;
        }
        // The same piece goes on while it can capture; otherwise the move is over.
        if (canJump<a, b>(Sides<BLACK_MOVES>(child), toBit, backward))
            total += chains<BLACK_MOVES, LAST>(child, toBit, backward, done);
        else
            total += LAST ? 1 : this->template turn<!BLACK_MOVES>(child, done + 1);
    }
    return total;
}

template <int SHORT>
uint64_t walk(int depth, bool allDepths, uint64_t* counts, const Bits& start, int16_t side) {
    Walk<SHORT> w{depth, allDepths, counts};
    return side == BLACK ? w.template turn<true>(start, 0) : w.template turn<false>(start, 0);
}

uint64_t run(const Position& position, int depth, bool allDepths, uint64_t* counts) {
    // The layout is the shadow's; the cells are only read.
    const Geometry& g = geometry;
    shape = Shape{shadowLayout.playable, 0};
    for (int i = 1; i <= g.playableCount; ++i)
        if (g.crownRow[g.playableSquares[i]] == 1) shape.crown |= shadowLayout.bitOf[g.playableSquares[i]];
    const Bits start = shadowOf(position.board);
    const int16_t side = position.sideToMove;
    switch (shadowLayout.shortShift) {
        case 2:
            return walk<2>(depth, allDepths, counts, start, side);
        case 3:
            return walk<3>(depth, allDepths, counts, start, side);
        case 4:
            return walk<4>(depth, allDepths, counts, start, side);
        default:
            return walk<5>(depth, allDepths, counts, start, side);
    }
}

}  // namespace

void perftAllDepths(const Position& position, int16_t depth, uint64_t counts[MAX_PERFT_DEPTH + 1]) {
    for (int d = 0; d <= MAX_PERFT_DEPTH; ++d) counts[d] = 0;
    if (table.empty()) {
        run(position, depth, true, counts);
        return;
    }
    // A table's hit skips the shallower positions below it, so each depth is its own walk;
    // the shallower walks fill the table for the deeper ones.
    counts[0] = 1;
    for (int16_t d = 1; d <= depth; ++d) counts[d] = run(position, d, false, counts);
}

uint64_t perft(const Position& position, int16_t depth) {
    uint64_t counts[MAX_PERFT_DEPTH + 1];
    const int16_t d = depth <= 0 ? int16_t(0) : depth;
    perftAllDepths(position, d, counts);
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
