// The computer's turn: time allowance, book or search for every jump, statistics, the move.
#include "engine/turn.h"

#include "engine/book.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "rules/board.h"
#include "rules/game_end.h"
#include "rules/movegen.h"
#include "rules/per_game.h"
#include "rules/pieces.h"
#include "rules/play_options.h"
#include "rules/record.h"
#include "rules/step.h"
#include "rules/view.h"

namespace engine {

using namespace rules;

void computeTimeAllowance() {
    const int32_t level = playOptions.level;
    timeUnit = level;
    timeBudget = level * 182 / 10;
    if (computerMoveCount != 0 && level != 0) {
        // Tenths of a second: 0.9 of the level, corrected by how far ahead of the average.
        int32_t t = 2 * (computerMoveCount * level - computerSeconds) + 9 * level;
        if (t < 7 * level) t = 7 * level;
        if (t > 20 * level) t = 20 * level;
        timeBudget = t * 182 / 100;
        timeUnit = t / 10;
    }
}

namespace {

// A book move for this step; true when it is legal and stands in for the search.
bool takeBookMove() {
    const int16_t n = bookMove();
    if (n == 0) return false;
    const Square from = numberedSquare[n / 100], to = numberedSquare[n % 100];
    bestOrigin[1] = from;
    bestOffset[1] = int16_t(to - from);
    bestScore[1] = 0;
    plyRecords[1].capturesOnly = 0;
    if (findMove(from, to) != 0) {
        if (view().pollKey() == screen::keys::ESC) abortState = 1;
        plyRecords[1].capturesOnly = moveList.capturesOnly;
        return true;
    }
    view().badBookMove();
    return false;
}

}  // namespace

void computerTurn() {
    view().turnStarts();
    computeTimeAllowance();

    continuationPending = 0;
    generateRootMoves();
    countPieces();

    for (;;) {
        searchStartTicks = searchTicks();
        alpha = -32767;
        beta = 32767;
        for (int p = 1; p <= 65; ++p) bestOrigin[p] = 0;
        abortState = 0;

        bool fromBook = playOptions.bookUse == 1 && takeBookMove();
        if (!fromBook) {
            view().searchStarts();
            prepareSearch();
            view().searchEnded();
            if (moveList.count == 0 ||
                (settings.variant == KingRace && pieceCount[BLACK_KING] + pieceCount[WHITE_KING] != 0)) {
                checkGameEnd();
                view().risingSweep();
                return;
            }
        }
        if (abortState == 1) {
            playOptions.autoPlay = 0;
            sideToMove = int16_t(6 - sideToMove);
            view().randomTones();
            while (view().pollKey() == screen::keys::ESC) {
            }
            return;
        }

        const int32_t elapsed = searchTicks() - searchStartTicks;
        const int32_t seconds = elapsed * 10 / 182;
        computerSeconds += seconds;
        const Square from = bestOrigin[1];
        const Square to = int16_t(from + bestOffset[1]);
        view().stepStatistics(seconds);

        if (makeMove(from, to, 1) == 1) view().illegalComputerMove("BUG! Illegal comp move ??");

        continuationPending = jumpGoesOn(plyRecords[1].capturesOnly == 1, justCrowned == 1, to) ? 1 : 0;
        if (continuationPending == 0) break;
    }
    computerMoveCount = int16_t(computerMoveCount + 1);
}

void resetEngineState() {
    searchState = SearchState{};
    evaluationState = EvaluationState{};
}

}  // namespace engine
