// The computer's turn: time allowance, book or search for every jump, statistics, the move.
#include "engine/turn.h"

#include "engine/book.h"
#include "rules/board.h"
#include "rules/game_end.h"
#include "rules/game_moves.h"
#include "rules/per_game.h"
#include "rules/play_options.h"

namespace engine {

using namespace rules;

// Before the first counted move the turn gets the level itself in seconds, at 18.2 ticks a second;
// a level of 0 gives 0 for both values. Later turns correct it by twice the seconds saved or
// overspent so far and keep it between 0.7 and 2 levels. At level 10 with 4 moves made in 30 s, t
// is 2 * (40 - 30) + 90 = 110 tenths, so timeBudget is 200 ticks and timeUnit 11.
void computeTimeAllowance(Search& search, const PerGameState& perGame, const PlayOptions& options) {
    int32_t& timeUnit = search.timeUnit;
    int32_t& timeBudget = search.timeBudget;
    const int16_t computerMoveCount = perGame.computerMoveCount;
    const int32_t computerSeconds = perGame.computerSeconds;
    const int32_t level = options.level;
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
bool takeBookMove(Search& search) {
    const int16_t n = bookMove(search.position().gameRecord, search.random());
    if (n == 0) return false;
    // n packs two square numbers in decimal: 1115 means from 11 to 15. A 0 has already left as "no
    // book move".
    const Square from = geometry.numberedSquare[n / 100], to = geometry.numberedSquare[n % 100];
    search.bestOrigin[1] = from;
    search.bestOffset[1] = int16_t(to - from);
    search.bestScore[1] = 0;
    search.plyRecords[1].capturesOnly = 0;
    if (findMove(search.position(), search, from, to) != 0) {
        // No search runs for a book move, so ESC is polled here; computerTurn looks at abortState
        // after either kind of step.
        if (search.watcher().pollKey() == common::keys::ESC) search.abortState = 1;
        // computerTurn passes this on to jumpGoesOn to learn whether the step was a capture.
        search.plyRecords[1].capturesOnly = search.moveList.capturesOnly;
        return true;
    }
    search.watcher().badBookMove();
    return false;
}

}  // namespace

ComputerMove computerTurn(Search& search, PerGameState& perGame, PlayOptions& options, View& view) {
    Position& position = search.position();
    int16_t& sideToMove = position.sideToMove;
    int16_t& continuationPending = search.continuationPending;
    int16_t& abortState = search.abortState;
    ComputerMove made;
    search.watcher().turnStarts();
    computeTimeAllowance(search, perGame, options);

    continuationPending = 0;
    generateRootMoves(position, search);
    countPieces(position);

    // One round for each step: every further jump of a capture gets its own book look-up or
    // search, under the allowance worked out once above.
    for (;;) {
        search.searchStartTicks = search.searchTicks();
        search.alpha = -32767;
        search.beta = 32767;
        for (int p = 1; p <= 65; ++p) search.bestOrigin[p] = 0;
        abortState = 0;

        bool fromBook = options.bookUse == 1 && takeBookMove(search);
        if (!fromBook) {
            search.watcher().searchStarts();
            search.prepareSearch();
            search.watcher().searchEnded(search.progress());
            if (search.moveList.count == 0 ||
                (settings.variant == KingRace &&
                 position.pieceCount[BLACK_KING] + position.pieceCount[WHITE_KING] != 0)) {
                checkGameEnd(position, search, view, options);
                view.risingSweep();
                return made;
            }
        }
        if (abortState == 1) {
            options.autoPlay = 0;
            // The two side values add up to 6, so the subtraction swaps them.
            sideToMove = int16_t(6 - sideToMove);
            view.randomTones();
            // Uses up repeated ESC presses, so that they don't act again after the turn.
            while (search.watcher().pollKey() == common::keys::ESC) {
            }
            return made;
        }

        const int32_t elapsed = search.searchTicks() - search.searchStartTicks;
        // 182 ticks make 10 seconds, rounded down: 181 ticks count as 9.
        const int32_t seconds = elapsed * 10 / 182;
        perGame.computerSeconds += seconds;
        const Square from = search.bestOrigin[1];
        const Square to = int16_t(from + search.bestOffset[1]);
        search.watcher().stepStatistics(search.progress(), seconds);

        if (makeMove(position, search, from, to, 1) == 1)
            search.watcher().illegalComputerMove("BUG! Illegal comp move ??");
        if (made.steps == 0) made.from = from;
        ++made.steps;
        made.to = to;

        continuationPending = jumpGoesOn(position, search, search.plyRecords[1].capturesOnly == 1,
                                         position.justCrowned == 1, to)
                                  ? 1
                                  : 0;
        if (continuationPending == 0) break;
    }
    // Counted once a turn, however many jumps it had, while the seconds were added at every step.
    // A turn that ended early above is not counted.
    perGame.computerMoveCount = int16_t(perGame.computerMoveCount + 1);
    return made;
}

void resetEngineState() {
    gameSearch.reset();
}

}  // namespace engine
