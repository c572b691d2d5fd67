// The move loop of a node: ordering, make, descend, take back, window and cutoffs; and
// at the root the key poll, the thinking statistics and the time checks.
#include "engine/search.h"
#include "rules/board.h"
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

// A node's list is all captures or all plain steps, and its side is fixed, so the loop is
// built once for each pair; each its own function, as four loops in one share one frame
// and what one keeps in registers the others spill.
template <bool capture, int16_t side>
[[gnu::noinline]] void Search::searchMovesOf() {
    Position& position = position_;
    int16_t* const pieceCount = position.pieceCount;
    MoveList& list = moveList;
    const int16_t p = ply;
    PlyRecord& rec = plyRecords[p];
    // What the children change and this node puts back, held here rather than re-read.
    const int16_t count = rec.count;
    const int16_t effort = rec.effort;
    int16_t* const origins = list.origins;
    int16_t* const offsets = list.offsets;
    int16_t* const scores = list.scores;
    const int16_t base = moveWindowBase;
    bestOrigin[p] = 0;
    bestOffset[p] = 0;
    bestScore[p] = side == BLACK ? int16_t(32767) : int16_t(-32767);
    // Only the root's list and one a pre-search has scored are out of order; any other
    // list had its killer brought first when it was built.
    const bool ranked = p == 1 || orderedFirst == 1;
    // The list has a move; every child leaves orderedFirst 0, so the first move is the
    // only one it concerns.
    if (orderedFirst == 1) effortUsed = int16_t(effortUsed - 1);
    orderedFirst = 0;
    // The children's lists go above this one. Every node leaves the window as it found it
    // (see leave), so it is moved once for the whole loop, and back on every way out.
    moveWindowBase = int16_t(base + count);
    list.origins = origins + count;
    list.offsets = offsets + count;
    list.scores = scores + count;
    const auto leave = [&] {
        moveWindowBase = base;
        list.origins = origins;
        list.offsets = offsets;
        list.scores = scores;
        list.count = count;
        list.capturesOnly = rec.capturesOnly;
    };

    for (int16_t i = 1; i <= count; ++i) {
        if (ranked) selectNextMove(i, count, side == WHITE, origins, offsets, scores);
        if (p == 1) {
            // What the progress line names: the root move under way, of how many.
            root = {i, count, origins[i], offsets[i]};
            positionalSum = int16_t(positionalSum + (random_->next() & 1));
            if (PRESEARCH_MARGIN < IQ && preSearchOff == 0)
                effortUsed = int16_t(effortUsed + (IQ <= 55 ? i / 2 : i));
        }
        // The step lives in this frame: no one else reads it, and as a local it is known not
        // to be any cell the step writes, so its fields need not be read back.
        Step step;
        makeStep(position, step, origins[i], offsets[i], capture, side == BLACK);
        movePositionalOf<side>(step.piece, step.from, step.to);
        position.justCrowned = 0;
        if (step.crowned()) {
            --pieceCount[step.piece];
            ++pieceCount[step.placed];
            position.justCrowned = 1;
        }
        if (capture) {
            --pieceCount[step.captured];
            capturePositionalOf<int16_t(6 - side)>(step.captured, step.over);
        }
        continuationPending = 0;
        if (capture && jumpGoesOnFor<side>(position, *this, step))
            continuationPending = 1;  // the same side jumps again
        else
            position.sideToMove = int16_t(6 - side);
        ++movesMade;
        if (movesMade % SEARCH_PULSE_MOVES == 0) pulse();

        // searchNode's test, with the side to move known: a quiet child past the effort
        // limit is a leaf, scored without a node of its own. A node at MAX_PLY is always a
        // leaf too, so ply never passes it.
        // A leaf changes neither the window nor the effort, so only a node puts them back.
        ply = int16_t(p + 1);
        if (continuationPending == 1) {
            const int16_t savedAlpha = alpha, savedBeta = beta;
            searchListedNodeOf<side>();
            effortUsed = effort;
            alpha = savedAlpha;
            beta = savedBeta;
        } else if (effortUsed > IQ && !sideHasCaptureOf<int16_t(6 - side)>(position, *this)) {
            quietLeaf();
        } else {
            const int16_t savedAlpha = alpha, savedBeta = beta;
            searchListedNodeOf<int16_t(6 - side)>();
            effortUsed = effort;
            alpha = savedAlpha;
            beta = savedBeta;
        }
        ply = p;

        position.sideToMove = side;
        positionalSum = rec.positionalSum;
        // Every child puts the counts back as it found them, so undoing this move is enough.
        if (step.crowned()) {
            ++pieceCount[step.piece];
            --pieceCount[step.placed];
        }
        if (capture) ++pieceCount[step.captured];
        takeBackStep(position, step, capture);
        const Square from = step.from;
        const int16_t offset = int16_t(step.to - from);

        if (abortState != 0) return leave();

        const int16_t score = nodeScore;
        scores[i] = score;
        if (side == BLACK) {
            if (score < beta) beta = score;
            if (score < bestScore[p]) {
                bestScore[p] = score;
                bestOrigin[p] = from;
                bestOffset[p] = offset;
                if (p > subRootPly &&
                    (score <= alpha || (plyRecords[p - 1].side != side && bestScore[p - 1] >= score)))
                    return leave();
            }
        } else {
            if (score > alpha) alpha = score;
            if (score > bestScore[p]) {
                bestScore[p] = score;
                bestOrigin[p] = from;
                bestOffset[p] = offset;
                if (p > subRootPly &&
                    (score >= beta || (plyRecords[p - 1].side != side && bestScore[p - 1] <= score)))
                    return leave();
            }
        }
        if (p == 1) {
            list.count = count;  // what the root's report reads
            if (rootProgress(i, from, offset)) return leave();
        }
    }
    nodeScore = bestScore[p];
    leave();
}

void Search::searchMoves() {
    const PlyRecord& rec = plyRecords[ply];
    if (rec.capturesOnly == 1)
        rec.side == BLACK ? searchMovesOf<true, BLACK>() : searchMovesOf<true, WHITE>();
    else
        rec.side == BLACK ? searchMovesOf<false, BLACK>() : searchMovesOf<false, WHITE>();
}

template void Search::searchMovesOf<true, BLACK>();
template void Search::searchMovesOf<true, WHITE>();
template void Search::searchMovesOf<false, BLACK>();
template void Search::searchMovesOf<false, WHITE>();

}  // namespace engine
