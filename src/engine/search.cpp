// The search's state, its set-up, one node, the pre-search and the deepening loop.
#include "engine/search.h"

#include "rules/board.h"
#include "rules/shadow.h"
#include "rules/shadow_movegen.h"

namespace engine {

Search gameSearch(rules::gamePosition);

using namespace rules;

int32_t Search::searchTicks() {
    const uint64_t work = movesMade - movesTimed;
    movesTimed = movesMade;
    return watcher().searchTicks(work);
}

void Search::pulse() {
    if (watcher().searchPulse(progress())) abortState = 1;
}

SearchProgress Search::progress() const {
    return {nodeCount,    maxPly,     IQ,         bestOrigin[1], bestOffset[1],
            bestScore[1], root.index, root.count, root.from,     root.offset};
}

void Search::reset() {
    static_cast<SearchState&>(*this) = SearchState{};
    static_cast<EvaluationState&>(*this) = EvaluationState{};
    resetMoveLists(*this);
}

// The less of the budget the last pass took, the bigger the next step.
int16_t deepeningStep(int16_t used) {
    int16_t step = 0;
    if (used < 50) step += 3;
    if (used < 40) step += 2;
    if (used < 30) step += 3;
    if (used < 25) step += 3;
    if (used < 20) step += 3;
    if (used < 15) step += 2;
    if (used < 10) step += 2;
    if (used < 5) step += 2;
    return step;
}

void Search::deepen() {
    IQ = 5;
    int32_t elapsed = searchTicks() - searchStartTicks;
    for (;;) {
        watcher().iterationStarts(progress(), elapsed);
        alpha = -32767;
        beta = 32767;
        orderedFirst = 0;
        preSearchOff = 1;
        if (IQ > 35) {
            preSearchOff = 0;
            orderedFirst = 1;
        }
        subRootPly = 1;
        searchMoves();
        if (abortState == 1) return;
        lastIterationScore = bestScore[1];
        elapsed = searchTicks() - searchStartTicks;
        const int16_t used = int16_t(elapsed * 100 / timeBudget);
        if (used > 74 || abortState == 2 || lastIterationScore > 30000 || lastIterationScore < -30000) return;
        IQ = int16_t(IQ + deepeningStep(used));
        if (elapsed < 0) return;  // the tick count went back at midnight
        IQ = int16_t(IQ + 7);
    }
}

// A shallow search of this node's moves, only to order them for the real one.
void Search::preSearchAndSearch() {
    const int16_t savedAlpha = alpha, savedBeta = beta, savedIQ = IQ;
    alpha = -32767;
    beta = 32767;
    preSearchOff = 1;
    IQ = int16_t(IQ >> 1);
    if (ply > 2) IQ = effortUsed;
    subRootPly = ply;
    orderedFirst = 0;
    searchMoves();
    IQ = savedIQ;
    if (abortState != 0) return;
    alpha = savedAlpha;
    beta = savedBeta;
    preSearchOff = 0;
    subRootPly = 1;
    orderedFirst = 1;
    searchMoves();
}

// A leaf's static score; only the evaluation reads the balance, so it is worked out here.
void Search::scoreLeaf(int16_t wk, int16_t bk) {
    continuationPending = 0;
    const int16_t* const pieceCount = position_.pieceCount;
    materialBalance = int16_t(pieceCount[WHITE_MAN] + wk - bk - pieceCount[BLACK_MAN]);
    evaluate();
}

void Search::takePosition() {
    syncShadow(*given_);
    countPieces(*given_);
    position_ = *given_;
}

void Search::prepareSearch() {
    root = {};
    takePosition();
    searchTakenPosition();
    // What the moves searched left there, as when the search ran on the position itself.
    given_->justCrowned = position_.justCrowned;
}

void Search::searchTakenPosition() {
    Position& position = position_;
    abortState = 0;
    preSearchOff = 0;
    nodeCount = 0;
    maxPly = 0;
    resetMoveWindow();
    ply = 1;
    effortUsed = 0;
    buildMaterialTables();
    buildPositionTables();
    positionalSum = 0;
    if (continuationPending != 1) {
        moveList.capturesOnly = 0;
        piecesToScan = -1;
        generateSideMoves(position, *this);
    }
    if (moveList.count == 0) return;
    if (moveList.count == 1) {
        bestOrigin[1] = moveList.origins[1];
        bestOffset[1] = moveList.offsets[1];
        bestScore[1] = 0;
        plyRecords[1].capturesOnly = moveList.capturesOnly;
        return;
    }
    searchNode();
}

// In the race to crown, a king on the board ends the game.
bool Search::kingRaceOver(int16_t wk, int16_t bk) {
    if (settings.variant != KingRace) return false;
    if (wk != 0) {
        nodeScore = int16_t(WIN_SCORE - ply);
        return true;
    }
    if (bk != 0) {
        nodeScore = int16_t(ply - WIN_SCORE);
        return true;
    }
    return false;
}

void Search::quietLeaf() {
    moveList.capturesOnly = 0;
    const int16_t wk = position_.pieceCount[WHITE_KING], bk = position_.pieceCount[BLACK_KING];
    if (!kingRaceOver(wk, bk)) scoreLeaf(wk, bk);
}

void Search::searchNode() {
    // Past the effort limit only a capture is searched on: a quiet node needs no list.
    // The move loop asks the same of each child itself (searchMovesOf).
    if (continuationPending != 1 && effortUsed > IQ && ply > 1 && !sideHasCapture(position_, *this))
        return quietLeaf();
    searchListedNode();
}

}  // namespace engine
