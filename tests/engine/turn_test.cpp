// The computer's turn: the time allowance, book moves, search steps for every jump and the
// end of a capture at crowning.
#include "engine/turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/evaluate.h"
#include "engine/search.h"
#include "engine_fixture.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/per_game.h"
#include "rules/play_options.h"

using namespace rules;
using namespace engine;
using enginetest::quietly;
using enginetest::setUpStandard;

namespace {

int searchSteps = 0;

struct CountingWatcher : QuietWatcher {
    void searchStarts() override { ++searchSteps; }
};

// The turn at level 0 with the given IQ, counting its search steps.
void playTurn(int16_t iq) {
    rules::playOptions.level = 0;
    gameSearch.IQ = iq;
    searchSteps = 0;
    CountingWatcher counting;
    gameSearch.watchWith(&counting);
    computerTurn(gameSearch);
    gameSearch.watchWith(nullptr);
}

uint16_t recorded(int from, int to) {
    return uint16_t(geometry.numberedSquare[from] * 256 + geometry.numberedSquare[to]);
}

}  // namespace

TEST(TimeAllowance, FollowsTheLevelAndTheTimeSpentSoFar) {
    struct Case {
        int32_t level;
        int16_t moves;
        int32_t seconds;
        int32_t budget, unit;
    };
    const Case cases[] = {
        {4, 0, 0, 72, 4},     // the first move gets the level: 72.8 ticks, truncated
        {4, 1, 1, 76, 4},     // 4.2 s after a 1 s move
        {4, 1, 30, 50, 2},    // behind: raised to 0.7 of the level
        {4, 10, 0, 145, 8},   // far ahead: capped at twice the level
        {10, 3, 31, 160, 8},  // 2 * (30 - 31) + 90 = 88 tenths
        {0, 5, 3, 0, 0},      // level 0: one pass, no time control
    };
    for (const Case& c : cases) {
        enginetest::freshState();
        rules::playOptions.level = c.level;
        perGameState.computerMoveCount = c.moves;
        perGameState.computerSeconds = c.seconds;
        computeTimeAllowance(gameSearch);
        EXPECT_EQ(gameSearch.timeBudget, c.budget) << c.level << " " << c.moves << " " << c.seconds;
        EXPECT_EQ(gameSearch.timeUnit, c.unit) << c.level << " " << c.moves << " " << c.seconds;
    }
}

TEST(ComputerTurn, DoubleJumpIsTwoSearchStepsAndOneMove) {
    quietly([] {
        // Black's man on 10 jumps 15 to 19 and then 23 to 26.
        setUpStandard({{BLACK_MAN, {10, 1}}, {WHITE_MAN, {15, 23, 29}}}, BLACK);
        playTurn(30);
        EXPECT_EQ(searchSteps, 2);
        EXPECT_EQ(perGameState.computerMoveCount, 1);
        ASSERT_EQ(gamePosition.gameRecord.count, 2);
        EXPECT_EQ(gamePosition.gameRecord.moves[1], recorded(10, 19));
        EXPECT_EQ(gamePosition.gameRecord.moves[2], recorded(19, 26));
        EXPECT_EQ(gamePosition.board[geometry.numberedSquare[26]], BLACK_MAN);
        EXPECT_EQ(gamePosition.board[geometry.numberedSquare[15]], EMPTY);
        EXPECT_EQ(gamePosition.board[geometry.numberedSquare[23]], EMPTY);
        EXPECT_EQ(gamePosition.sideToMove, BLACK);  // the game loop switches it
    });
}

TEST(ComputerTurn, CrowningEndsTheCapture) {
    quietly([] {
        // 22 jumps 26 and is crowned on 31; as a king it could jump 27 next, but the turn ends.
        setUpStandard({{BLACK_MAN, {22}}, {WHITE_MAN, {26, 27, 5}}}, BLACK);
        playTurn(30);
        EXPECT_EQ(searchSteps, 1);
        ASSERT_EQ(gamePosition.gameRecord.count, 1);
        EXPECT_EQ(gamePosition.gameRecord.moves[1], recorded(22, 31));
        EXPECT_EQ(gamePosition.board[geometry.numberedSquare[31]], BLACK_KING);
        EXPECT_EQ(gamePosition.board[geometry.numberedSquare[27]], WHITE_MAN);
        EXPECT_EQ(perGameState.computerMoveCount, 1);
    });
}

TEST(ComputerTurn, SingleLegalMoveIsPlayedWithoutEvaluating) {
    quietly([] {
        setUpStandard({{BLACK_MAN, {14}}, {WHITE_MAN, {18, 30, 31}}}, BLACK);
        gameSearch.nodeCount = 99;
        playTurn(30);
        EXPECT_EQ(gameSearch.nodeCount, 0u);
        EXPECT_EQ(gameSearch.bestScore[1], 0);
        ASSERT_EQ(gamePosition.gameRecord.count, 1);
        EXPECT_EQ(gamePosition.gameRecord.moves[1], recorded(14, 23));
    });
}

TEST(ComputerTurn, OpensFromTheBookWithoutSearching) {
    quietly([] {
        enginetest::freshState();
        setUpGame(gamePosition);
        playTurn(30);
        EXPECT_EQ(searchSteps, 0);
        EXPECT_EQ(gameSearch.bestScore[1], 0);
        ASSERT_EQ(gamePosition.gameRecord.count, 1);
        const uint16_t firstMoves[] = {recorded(11, 15), recorded(9, 14), recorded(11, 16), recorded(10, 14),
                                       recorded(10, 15), recorded(9, 13), recorded(12, 16)};
        EXPECT_NE(std::find(std::begin(firstMoves), std::end(firstMoves), gamePosition.gameRecord.moves[1]),
                  std::end(firstMoves));
        EXPECT_EQ(perGameState.computerMoveCount, 1);
    });
}

TEST(ComputerTurn, NoLegalMoveAnnouncesTheEndAndMovesNothing) {
    quietly([] {
        setUpStandard({{BLACK_MAN, {1}}, {WHITE_MAN, {5}}}, WHITE);
        playTurn(30);
        EXPECT_EQ(gamePosition.gameRecord.count, 0);
        EXPECT_EQ(perGameState.computerMoveCount, 0);
        EXPECT_EQ(gamePosition.sideToMove, WHITE);
    });
    quietly([] {
        // KingRace with a king on the board: the game is over, whoever could move.
        setUpStandard({{BLACK_MAN, {14, 15}}, {WHITE_KING, {29}}}, BLACK, KingRace);
        playTurn(30);
        EXPECT_EQ(gamePosition.gameRecord.count, 0);
        EXPECT_EQ(perGameState.computerMoveCount, 0);
    });
}
