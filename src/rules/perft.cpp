// Perft over the search's own step and shadow generator, made and taken back in place.
// The last ply is counted, not made: a quiet position's steps are just the number of them.
#include "rules/perft.h"

#include <bit>
#include <cstddef>
#include <vector>

#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/shadow.h"
#include "rules/shadow_movegen.h"
#include "rules/step.h"

namespace rules {

namespace {

// One position's count at one remaining depth, keyed by the whole position so that a hit
// is never a different position.
struct TableEntry {
    uint64_t black, white, kings;
    uint64_t
        count;  // above the low 16 bits; they hold the side to move and the remaining depth, 0 when unused
};
std::vector<TableEntry> table;

uint64_t tag(int16_t depth) {
    return uint64_t(sideToMove) << 8 | uint64_t(depth);
}

TableEntry& slot(int16_t depth) {
    uint64_t h = shadow.black * 0x9E3779B97F4A7C15ull;
    h ^= std::rotl(shadow.white * 0xC2B2AE3D27D4EB4Full, 21);
    h ^= std::rotl(shadow.kings * 0x165667B19E3779F9ull, 42);
    h ^= tag(depth) * 0xD6E8FEB86659FD93ull;
    h ^= h >> 29;
    return table[h & (table.size() - 1)];
}

struct Walk {
    int16_t depth;     // complete moves to count
    bool allDepths;    // count every depth on the way, not only the last
    uint64_t* counts;  // counts[d]: positions after d moves
    bool outOfStack = false;

    uint64_t turn(int16_t done);
    uint64_t quietMoves(const QuietSteps& steps, int16_t done);
    uint64_t moves(int16_t done, int16_t n, int16_t captures);
};

// A turn starts after done complete moves; returns the positions at the last depth below it.
uint64_t Walk::turn(int16_t done) {
    if (allDepths) ++counts[done];
    if (done == depth) return 1;
    QuietSteps steps;
    const bool quiet = quietSteps(steps);
    if (done + 1 == depth && quiet) {
        if (allDepths) counts[depth] += uint64_t(steps.count());
        return uint64_t(steps.count());
    }
    TableEntry* entry = nullptr;
    const int16_t remaining = int16_t(depth - done);
    if (!table.empty() && remaining >= 2) {
        entry = &slot(remaining);
        if ((entry->count & 0xFFFF) == tag(remaining) && entry->black == shadow.black &&
            entry->white == shadow.white && entry->kings == shadow.kings)
            return entry->count >> 16;
    }
    uint64_t total;
    if (quiet) {
        total = quietMoves(steps, done);
    } else {
        moveList.capturesOnly = 0;
        piecesToScan = -1;
        const int16_t n = generateSideFromShadow();
        total = moves(done, n, moveList.capturesOnly);
    }
    if (entry != nullptr && !outOfStack)
        *entry = {shadow.black, shadow.white, shadow.kings, total << 16 | tag(remaining)};
    return total;
}

// Steps end the turn and only their number below counts, so they are made straight from
// the shadow's movers, in any order, without a list. The children's lists use this
// position's window, which it leaves unused.
uint64_t Walk::quietMoves(const QuietSteps& steps, int16_t done) {
    const int16_t side = sideToMove;
    sideToMove = int16_t(6 - side);
    uint64_t total = 0;
    for (int k = 0; k < 4; ++k) {
        for (uint64_t movers = steps.movers[k]; movers != 0 && !outOfStack; movers &= movers - 1) {
            Step step;
            makeStep(step, shadowLayout.squareOf[std::countr_zero(movers)], steps.offsets[k], false);
            QuietSteps below;
            if (done + 2 == depth && quietSteps(below)) {
                // The last ply: the child's steps are counted where they are.
                if (allDepths) {
                    ++counts[done + 1];
                    counts[depth] += uint64_t(below.count());
                }
                total += uint64_t(below.count());
            } else {
                total += turn(int16_t(done + 1));
            }
            takeBackStep(step);
        }
    }
    sideToMove = side;
    return total;
}

// Every move of the list in the current window; a capture goes on with the same piece
// while it can, within the same move.
// n and captures come from the generator's hands: read back at once from the list,
// the two would stall on the stores that just wrote them.
uint64_t Walk::moves(int16_t done, int16_t n, int16_t captures) {
    if (moveWindowBase + n + MAX_LIST_MOVES > MOVE_STACK_SIZE) {
        outOfStack = true;
        return 0;
    }
    // Every child's list lies just above this one, and each leaves the window where it
    // found it: one move of the window serves the whole list.
    const int16_t* origins = moveList.origins;
    const int16_t* offsets = moveList.offsets;
    advanceMoveWindow(n);
    const int16_t side = sideToMove;
    uint64_t total = 0;
    for (int16_t i = 1; i <= n && !outOfStack; ++i) {
        Step step;
        makeStep(step, origins[i], offsets[i], captures == 1);
        if (jumpGoesOn(step)) {
            total += moves(done, moveList.count, 1);
        } else {
            sideToMove = int16_t(6 - side);
            total += turn(int16_t(done + 1));
            sideToMove = side;
        }
        takeBackStep(step);
    }
    advanceMoveWindow(int16_t(-n));
    moveList.count = n;
    moveList.capturesOnly = captures;
    return total;
}

bool run(int16_t depth, bool allDepths, uint64_t* counts) {
    syncShadow();
    resetMoveWindow();
    Walk walk{depth, allDepths, counts};
    const uint64_t last = walk.turn(0);
    if (!allDepths) counts[depth] = last;
    // The caller sees the position's own list, as every other command leaves it.
    generateRootMoves();
    if (walk.outOfStack)
        for (int d = 0; d <= depth; ++d) counts[d] = 0;
    return !walk.outOfStack;
}

}  // namespace

bool perftAllDepths(int16_t depth, uint64_t counts[MAX_PERFT_DEPTH + 1]) {
    for (int d = 0; d <= MAX_PERFT_DEPTH; ++d) counts[d] = 0;
    if (table.empty()) return run(depth, true, counts);
    // A table's hit skips the shallower positions below it, so each depth is its own walk;
    // the shallower walks fill the table for the deeper ones.
    for (int16_t d = 1; d <= depth; ++d)
        if (!run(d, false, counts)) return false;
    counts[0] = 1;
    return true;
}

bool perft(int16_t depth, uint64_t& leaves) {
    uint64_t counts[MAX_PERFT_DEPTH + 1];
    const bool done = perftAllDepths(depth <= 0 ? int16_t(0) : depth, counts);
    leaves = counts[depth <= 0 ? 0 : depth];
    return done;
}

void setPerftTable(uint32_t megabytes) {
    table.clear();
    table.shrink_to_fit();
    if (megabytes == 0) return;
    const std::size_t entries = std::bit_floor(std::size_t(megabytes) * 1024 * 1024 / sizeof(TableEntry));
    table.assign(entries, TableEntry{0, 0, 0, 0});
}

}  // namespace rules
