// Game moves without display: checking, capture, crowning, the record and its limit.
#include <gtest/gtest.h>

#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "rules_fixture.h"

using namespace rules_test;

// makeMove returns 1 for a refused move and 0 for one that was made. A refusal must leave the
// cells, the side to move and the record as they were.
TEST_F(RulesTest, RefusedMovesChangeNothing) {
    const BoardAndSide before = position();
    const Square cases[][2] = {
        {67, 76},  // a man backwards
        {67, 45},  // a jump over nothing
        {32, 41},  // White's man on Black's turn
        {47, 36},  // an empty square
        {67, 57},  // not a diagonal
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeMove(gamePosition, gameLists, c[0], c[1], 0), 1) << c[0] << "-" << c[1];
        EXPECT_EQ(position(), before);
        EXPECT_EQ(gamePosition.gameRecord.count, 0);
    }
}

TEST_F(RulesTest, StepIsMadeAndRecorded) {
    EXPECT_EQ(makeMove(gamePosition, gameLists, 63, 63 + geometry.stepUpLeft, 0), 0);
    EXPECT_EQ(gamePosition.board[63], EMPTY);
    EXPECT_EQ(gamePosition.board[52], BLACK_MAN);
    EXPECT_EQ(gamePosition.sideToMove, BLACK);  // switching sides is the caller's business
    ASSERT_EQ(gamePosition.gameRecord.count, 1);
    // An entry packs the origin into the high byte and the destination into the low byte: 63 * 256
    // + 52 = 16180. Entries are counted from 1.
    EXPECT_EQ(gamePosition.gameRecord.moves[1], 63 * 256 + 52);
    EXPECT_EQ(gamePosition.justCrowned, 0);
}

TEST_F(RulesTest, FindMoveForAPiece) {
    // The list begins with two moves of 67, so those of 65 are entries 3 and 4. Giving a
    // destination picks out the exact move.
    EXPECT_EQ(findMove(gamePosition, gameLists, 65, -1), 3);  // its first move in the list
    EXPECT_EQ(findMove(gamePosition, gameLists, 65, 65 + geometry.stepUpRight), 4);
    EXPECT_EQ(findMove(gamePosition, gameLists, 87, -1), 0);  // blocked behind its own men
    clearPieces();
    gamePosition.board[sq(8, 7)] = BLACK_MAN;
    gamePosition.board[sq(5, 4)] = BLACK_MAN;
    gamePosition.board[sq(4, 3)] = WHITE_MAN;
    EXPECT_EQ(findMove(gamePosition, gameLists, sq(8, 7), -1),
              0);  // free to step, but another piece must jump
    EXPECT_EQ(findMove(gamePosition, gameLists, sq(5, 4), -1), 1);
    EXPECT_EQ(findMove(gamePosition, gameLists, sq(5, 4), sq(4, 3)), 0);  // the step beside the capture
}

TEST_F(RulesTest, CaptureAndCrowningByAJump) {
    clearPieces();
    gamePosition.board[sq(3, 4)] = BLACK_MAN;
    gamePosition.board[sq(2, 5)] = WHITE_MAN;
    gamePosition.board[sq(4, 7)] = WHITE_MAN;
    EXPECT_EQ(makeMove(gamePosition, gameLists, sq(3, 4), sq(1, 6), 0), 0);
    // The legal list that makeMove checked against is still there afterwards. playLine relies on
    // this to learn whether the move it just made was a jump.
    EXPECT_EQ(gameLists.moveList.capturesOnly, 1);
    EXPECT_EQ(gamePosition.board[sq(2, 5)], EMPTY);
    EXPECT_EQ(gamePosition.board[sq(3, 4)], EMPTY);
    // The man goes from 34 over 25 to 16 on row 1, so one move both takes a piece and crowns the
    // mover.
    EXPECT_EQ(gamePosition.board[sq(1, 6)], BLACK_KING);
    EXPECT_EQ(gamePosition.justCrowned, 1);
    EXPECT_EQ(gamePosition.gameRecord.moves[1], sq(3, 4) * 256 + sq(1, 6));
    // The next move of the same side starts justCrowned afresh.
    EXPECT_EQ(makeMove(gamePosition, gameLists, sq(1, 6), sq(2, 7), 0), 0);
    // Black may move again at once because makeMove leaves sideToMove alone. The new king's step
    // from 16 down to 27 clears the flag.
    EXPECT_EQ(gamePosition.justCrowned, 0);
}

TEST_F(RulesTest, KingOnTheFarRowStaysAKing) {
    clearPieces();
    gamePosition.board[sq(7, 2)] = BLACK_KING;
    gamePosition.board[sq(2, 3)] = WHITE_MAN;
    // Both edge rows are marked in crownRow, so a king can arrive on a marked square at either
    // end. It must keep its code and must not set justCrowned.
    EXPECT_EQ(makeMove(gamePosition, gameLists, sq(7, 2), sq(8, 1), 0), 0);
    EXPECT_EQ(gamePosition.board[sq(8, 1)], BLACK_KING);
    EXPECT_EQ(gamePosition.justCrowned, 0);
    gamePosition.sideToMove = WHITE;
    gamePosition.board[sq(2, 3)] = WHITE_KING;
    EXPECT_EQ(makeMove(gamePosition, gameLists, sq(2, 3), sq(1, 2), 0), 0);
    EXPECT_EQ(gamePosition.board[sq(1, 2)], WHITE_KING);
    EXPECT_EQ(gamePosition.justCrowned, 0);
    // A White man arriving on the bottom row is crowned.
    gamePosition.board[sq(7, 4)] = WHITE_MAN;
    EXPECT_EQ(makeMove(gamePosition, gameLists, sq(7, 4), sq(8, 5), 0), 0);
    EXPECT_EQ(gamePosition.board[sq(8, 5)], WHITE_KING);
    EXPECT_EQ(gamePosition.justCrowned, 1);
}

TEST_F(RulesTest, ReplayRebuildsTheGame) {
    ASSERT_TRUE(playQuietMoves(6));
    const BoardAndSide after = position();
    // A copy is kept because the replay works on the same gamePosition and rebuilds its
    // gameRecord, which is then compared entry by entry.
    const GameRecord record = gamePosition.gameRecord;
    replayRecord(gamePosition, gameLists);
    EXPECT_EQ(position(), after);
    EXPECT_EQ(gamePosition.gameRecord.count, record.count);
    for (int k = 1; k <= record.count; ++k) EXPECT_EQ(gamePosition.gameRecord.moves[k], record.moves[k]);
}

TEST_F(RulesTest, ReplayFollowsAMultipleCapture) {
    playLine(DOUBLE_JUMP_LINE);
    // White's last turn takes two entries, 23-14 over 18 and 14-5 over 9, after which it is
    // Black's turn. Number 5 is square 78 on row 7, so the White man is not crowned.
    EXPECT_EQ(gamePosition.sideToMove, BLACK);
    EXPECT_EQ(gamePosition.board[geometry.numberedSquare[5]], WHITE_MAN);
    EXPECT_EQ(gamePosition.board[geometry.numberedSquare[9]], EMPTY);
    EXPECT_EQ(gamePosition.board[geometry.numberedSquare[18]], EMPTY);
    const BoardAndSide after = position();
    // An entry holds just origin and destination, not the side. The replay has to work out for
    // itself that the seventh entry continues White's jump instead of being Black's move.
    replayRecord(gamePosition, gameLists);
    EXPECT_EQ(position(), after);
    EXPECT_EQ(gamePosition.gameRecord.count, 7);
}

TEST(Record, LimitOf1997Moves) {
    // One man a side on the largest board gives playQuietMoves room to keep the pieces apart,
    // since it returns false as soon as a capture is due.
    setUp(10, 10, 1);
    ASSERT_TRUE(playQuietMoves(1997));
    ASSERT_EQ(gamePosition.gameRecord.count, 1997);
    const uint16_t last = gamePosition.gameRecord.moves[1997];
    const BoardAndSide before = position();
    ASSERT_TRUE(playQuietMoves(1));  // made, not recorded
    // Only the cells are compared, because playQuietMoves switches the side anyway and a
    // difference there would not prove that a piece moved.
    EXPECT_NE(position().cells, before.cells);
    EXPECT_EQ(gamePosition.gameRecord.count, 1997);
    // The extra move must not overwrite the last stored entry either.
    EXPECT_EQ(gamePosition.gameRecord.moves[1997], last);
}
