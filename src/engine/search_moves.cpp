// A node's list and its move loop: ordering, make, descend, take back, window and cutoffs;
// and at the root the key poll, the thinking statistics and the time checks.
#include <utility>

#include "engine/list_place.h"
#include "engine/search.h"
#include "rules/board.h"
#include "rules/processor.h"
#include "rules/shadow_movegen.h"
#include "rules/step.h"

namespace engine {

using namespace rules;

// After each root move; true when the search has to stop.
bool Search::rootProgress(int16_t i, Square from, int16_t offset) {
    const int32_t elapsed = searchTicks() - searchStartTicks;
    const common::KeyCode key = watcher().pollKeyAtRoot();
    if (key == common::keys::ESC) {
        abortState = 1;
        return true;
    }
    if (elapsed > 17 || i == 1 || i == moveList.count)
        watcher().rootMoveSearched(progress(), elapsed, i, from, offset);
    if (timeBudget != 0 && elapsed > timeBudget) {
        // May run on past the budget while this iteration's best is worse than the last one.
        int16_t d = int16_t(int16_t(lastIterationScore - bestScore[1]) >> 1);
        if (position_.sideToMove == BLACK) d = int16_t(-d);
        if (d < 0) d = 0;
        if (d > 2) d = int16_t(d + 1);
        if (d > 25) d = 25;
        if ((d + 18) * timeUnit < elapsed) {
            abortState = 2;
            return true;
        }
    }
    if (timeBudget != 0 && key == common::keys::CTRL_F) {
        abortState = 2;
        return true;
    }
    return false;
}

namespace {

// Brings the best-scored of moves i..n to i, the first of equals staying; inlined into
// the move loop, which calls it for every move.
[[gnu::always_inline]] inline void selectNextMove(int16_t i, int16_t n, bool white, int16_t* origins,
                                                  int16_t* offsets, int16_t* scores) {
    if (i >= n) return;
    int16_t best = i;
    int16_t bestValue = scores[i];
    if (white) {
        for (int16_t j = int16_t(i + 1); j <= n; ++j)
            if (scores[j] > bestValue) bestValue = scores[best = j];
    } else {
        for (int16_t j = int16_t(i + 1); j <= n; ++j)
            if (scores[j] < bestValue) bestValue = scores[best = j];
    }
    if (best == i) return;
    const int16_t origin = origins[best], offset = offsets[best];
    origins[best] = origins[i];
    offsets[best] = offsets[i];
    scores[best] = scores[i];
    origins[i] = origin;
    offsets[i] = offset;
    scores[i] = bestValue;
}

}  // namespace

void Search::pickNextMove(int16_t i) {
    selectNextMove(i, moveList.count, position_.sideToMove == WHITE, moveList.origins, moveList.offsets,
                   moveList.scores);
}

// The hot path once for every processor, and once more for those with LZCNT and BMI1,
// the processor choosing at the search's entries below (each build then calls only its own).
#define BUILD(name) name
#include "engine/search_loop.inc"
#undef BUILD

#ifdef ZUVIK_DISPATCH_BIT_SCANS
ZUVIK_BUILD_FOR(ZUVIK_BIT_SCAN_TARGETS)
#define BUILD(name) name##WithBitScans
#include "engine/search_loop.inc"
#undef BUILD
ZUVIK_END_BUILD_FOR
#endif

void Search::searchMoves() {
#ifdef ZUVIK_DISPATCH_BIT_SCANS
    if (processorHas(Instructions::bitScans)) return searchMovesOfPlyWithBitScans();
#endif
    searchMovesOfPly();
}

void Search::searchListedNode() {
#ifdef ZUVIK_DISPATCH_BIT_SCANS
    if (processorHas(Instructions::bitScans)) return searchListedNodeOfSideWithBitScans();
#endif
    searchListedNodeOfSide();
}
}  // namespace engine
