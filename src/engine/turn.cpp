// The computer's turn: time allowance, book or search for every jump, statistics, the move.
#include "engine/turn.h"

#include <cstdio>

#include "engine/book.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "rules/board.h"
#include "rules/game_end.h"
#include "rules/movegen.h"
#include "rules/per_game.h"
#include "rules/pieces.h"
#include "rules/record.h"
#include "rules/step.h"
#include "screen/input.h"
#include "screen/services.h"
#include "screen/sound.h"
#include "screen/text.h"

namespace engine {

using namespace rules;

void (*showStatusPanelHook)() = nullptr;
void (*beforeSearchHook)() = nullptr;
void (*afterSearchHook)() = nullptr;

void computeTimeAllowance() {
    const int32_t level = screen::playOptions.level;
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

void showStepStatistics(int32_t seconds) {
    screen::setTextColour(2);
    screen::panelLineNumber("#Mov: ", int16_t(computerMoveCount + 1), 5);
    screen::panelLine("#Sec: ", 6);
    screen::putLong(computerSeconds);
    screen::panelLine("Sec: ", 7);
    screen::putLong(seconds);
    screen::panelLine("Pos: ", 8);
    screen::putLong(int32_t(nodeCount));
    screen::setTextColour(7);
    screen::panelLine("Best: ", 9);
    screen::putMove(bestOrigin[1], bestOffset[1]);
    screen::putChar(' ');
    screen::panelLine("Eval: ", 10);
    screen::putNumber(bestScore[1]);
    screen::panelLine("", 11);
}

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
        if (screen::pollKey() == 27) abortState = 1;
        plyRecords[1].capturesOnly = moveList.capturesOnly;
        return true;
    }
    screen::risingSweep();
    screen::panelLine("Bad Book!", 12);
    return false;
}

[[noreturn]] void illegalComputerMove() {
    static const char message[] = "BUG! Illegal comp move ??";
    screen::putString(message);
    screen::putChar('\n');
    // The screen may be gone a moment later; say it where it stays, and fail.
    std::fprintf(stderr, "%s\n", message);
    screen::exitProgram(1);
}

}  // namespace

void computerTurn() {
    if (showStatusPanelHook) showStatusPanelHook();
    screen::panelLine("", 12);
    screen::panelLine("", 13);
    screen::setTextColour(2);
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

        bool fromBook = screen::playOptions.bookUse == 1 && takeBookMove();
        if (!fromBook) {
            if (beforeSearchHook) beforeSearchHook();
            prepareSearch();
            if (afterSearchHook) afterSearchHook();
            if (moveList.count == 0 ||
                (settings.variant == KingRace && pieceCount[BLACK_KING] + pieceCount[WHITE_KING] != 0)) {
                checkGameEnd();
                screen::risingSweep();
                return;
            }
        }
        if (abortState == 1) {
            screen::playOptions.autoPlay = 0;
            sideToMove = int16_t(6 - sideToMove);
            screen::randomTones();
            while (screen::pollKey() == 27) {
            }
            return;
        }

        const int32_t elapsed = searchTicks() - searchStartTicks;
        const int32_t seconds = elapsed * 10 / 182;
        computerSeconds += seconds;
        const Square from = bestOrigin[1];
        const Square to = int16_t(from + bestOffset[1]);
        showStepStatistics(seconds);

        if (makeMove(from, to, 1) == 1) illegalComputerMove();

        continuationPending = jumpGoesOn(plyRecords[1].capturesOnly == 1, justCrowned == 1, to) ? 1 : 0;
        if (continuationPending == 0) break;
    }
    computerMoveCount = int16_t(computerMoveCount + 1);
}

void resetEngineState() {
    ply = 0;
    IQ = 20;
    effortUsed = 0;
    alpha = beta = 0;
    abortState = 0;
    subRootPly = 0;
    orderedFirst = 0;
    preSearchOff = 0;
    continuationPending = 0;
    lastIterationScore = 0;
    for (int p = 0; p < PLY_ENTRIES; ++p) {
        bestOrigin[p] = bestOffset[p] = bestScore[p] = 0;
        plyRecords[p] = PlyRecord{};
    }
    searchStartTicks = timeBudget = timeUnit = 0;
    movesMade = movesTimed = 0;
    materialPercent = materialBalance = positionalSum = nodeScore = maxPly = 0;
    nodeCount = 0;
}

}  // namespace engine
