// Move generation: order, compulsory capture, kings and men, scan stops.
#include "rules/movegen.h"

#include <gtest/gtest.h>

#include "rules/board.h"
#include "rules_fixture.h"

using namespace rules_test;

// Black's men go up the board, towards lower square numbers. The front row 67, 65, 63, 61 is
// scanned from the high end, with up-left before up-right for each man, and 61 has one step
// because 61 - 11 = 50 lies in the border column.
TEST_F(RulesTest, StandardStartBlack) {
    const std::vector<std::pair<int, int>> want = {{67, geometry.stepUpLeft}, {67, geometry.stepUpRight},
                                                   {65, geometry.stepUpLeft}, {65, geometry.stepUpRight},
                                                   {63, geometry.stepUpLeft}, {63, geometry.stepUpRight},
                                                   {61, geometry.stepUpRight}};
    EXPECT_EQ(rootMoves(), want);
    // The same seven moves in display numbers, which run from Black's side: 67 is number 9 and 67
    // - 11 = 56 is number 14, so the first entry reads 9-14.
    EXPECT_EQ(listInNumbers(), "9-14 9-13 10-15 10-14 11-16 11-15 12-16");
    EXPECT_EQ(gameLists.moveList.capturesOnly, 0);
    // Entries are counted from 1, here and in every loop over the move list. Fresh moves must
    // carry score 0.
    for (int i = 1; i <= gameLists.moveList.count; ++i) EXPECT_EQ(gameLists.moveList.scores[i], 0);
}

// White's scan on the standard board runs the other way, from 32 up to 38, with the downward
// steps. The man on 38 lacks a down-right step because 38 + 11 = 49 is border.
TEST_F(RulesTest, StandardStartWhite) {
    gamePosition.sideToMove = WHITE;
    const std::vector<std::pair<int, int>> want = {{32, geometry.stepDownLeft}, {32, geometry.stepDownRight},
                                                   {34, geometry.stepDownLeft}, {34, geometry.stepDownRight},
                                                   {36, geometry.stepDownLeft}, {36, geometry.stepDownRight},
                                                   {38, geometry.stepDownLeft}};
    EXPECT_EQ(rootMoves(), want);
}

TEST(MoveGen, LaterCaptureDiscardsEarlierSteps) {
    // On the standard board and on a general one: the first pieces scanned can step,
    // a later one can capture.
    for (int16_t width : {8, 9}) {
        // Squares are given as row and column through sq, so the same position can be laid out on
        // both widths although their square numbers differ.
        setUp(width, 8);
        clearPieces();
        gamePosition.board[sq(8, 7)] = BLACK_MAN;  // scanned first, free to step
        gamePosition.board[sq(5, 4)] = BLACK_MAN;
        gamePosition.board[sq(4, 3)] = WHITE_MAN;
        // Origin 0 is no piece's square; the call is made for its side effect of filling moveList
        // for the side to move.
        findMove(gamePosition, gameLists, 0, -1);
        // The man on row 8 has already contributed steps when the capture turns up. The list must
        // then restart, so that the jump stands at entry 1 and no step is left behind it.
        ASSERT_EQ(gameLists.moveList.capturesOnly, 1) << width;
        ASSERT_EQ(gameLists.moveList.count, 1) << width;
        EXPECT_EQ(gameLists.moveList.origins[1], sq(5, 4));
        EXPECT_EQ(gameLists.moveList.offsets[1], geometry.jumpUpLeft);
        // findMove returns the 1-based index of a matching move, with -1 accepting any
        // destination, and 0 when the list has none. The man on row 8 gets 0 although its squares
        // ahead are empty.
        EXPECT_EQ(findMove(gamePosition, gameLists, sq(5, 4), -1), 1);
        EXPECT_EQ(findMove(gamePosition, gameLists, sq(8, 7), -1), 0);
    }
}

TEST(MoveGen, NoCaptureOntoTheBorder) {
    setUp(8, 8);
    clearPieces();
    // From 32 both forward neighbours are enemies. Jumping 21 would land on 10, a border square,
    // while jumping 23 lands on 14, which is empty.
    gamePosition.board[sq(3, 2)] = BLACK_MAN;
    gamePosition.board[sq(2, 1)] = WHITE_MAN;  // edge column: behind it is the border
    gamePosition.board[sq(2, 3)] = WHITE_MAN;  // behind it (1, 4) is empty: capturable
    findMove(gamePosition, gameLists, 0, -1);
    ASSERT_EQ(gameLists.moveList.count, 1);
    EXPECT_EQ(gameLists.moveList.offsets[1], geometry.jumpUpRight);
    gamePosition.board[sq(1, 4)] = WHITE_MAN;  // blocked too: no capture, and no step either
    findMove(gamePosition, gameLists, 0, -1);
    EXPECT_EQ(gameLists.moveList.count, 0);
    // Edge row: a king on row 2 next to a man on row 1 has only the border behind it.
    clearPieces();
    gamePosition.board[sq(2, 5)] = WHITE_KING;
    gamePosition.board[sq(1, 4)] = BLACK_MAN;
    gamePosition.sideToMove = WHITE;
    findMove(gamePosition, gameLists, 0, -1);
    EXPECT_EQ(gameLists.moveList.capturesOnly, 0);
    // Up-left is occupied by the man on 14, which leaves the steps from 25 to 16, 34 and 36.
    EXPECT_EQ(gameLists.moveList.count, 3);
}

TEST(MoveGen, KingsGoBackwardsMenNever) {
    setUp(8, 8);
    clearPieces();
    const Square s = sq(4, 5);
    gamePosition.board[s] = BLACK_MAN;
    gamePosition.board[sq(5, 4)] = WHITE_MAN;  // behind the man, with empty squares beyond
    findMove(gamePosition, gameLists, 0, -1);
    // The man on 45 ignores the enemy behind it on 54 and keeps its two forward steps, to 34
    // (number 23) and 36 (number 22).
    EXPECT_EQ(listInNumbers(), "18-23 18-22");
    EXPECT_EQ(gameLists.moveList.capturesOnly, 0);
    gamePosition.board[s] = BLACK_KING;
    findMove(gamePosition, gameLists, 0, -1);
    EXPECT_EQ(gameLists.moveList.capturesOnly, 1);
    ASSERT_EQ(gameLists.moveList.count, 1);
    // As a king, the same piece must jump 54 and land on 63, and that capture replaces its four
    // possible directions of stepping.
    EXPECT_EQ(gameLists.moveList.offsets[1], geometry.jumpDownLeft);
    gamePosition.board[sq(5, 4)] = EMPTY;
    findMove(gamePosition, gameLists, 0, -1);
    // A Black king lists the forward, upward pair first and the downward pair after it.
    const std::vector<std::pair<int, int>> want = {{s, geometry.stepUpLeft},
                                                   {s, geometry.stepUpRight},
                                                   {s, geometry.stepDownLeft},
                                                   {s, geometry.stepDownRight}};
    EXPECT_EQ(rootMoves(), want);
    // White's mirror image: forward is down, a king adds the upward pair after it.
    clearPieces();
    gamePosition.board[s] = WHITE_KING;
    gamePosition.board[sq(3, 4)] = BLACK_MAN;
    gamePosition.board[sq(3, 6)] = BLACK_MAN;
    gamePosition.sideToMove = WHITE;
    findMove(gamePosition, gameLists, 0, -1);
    // Both jumps are listed, from 45 over 34 to 23 and over 36 to 27.
    const std::vector<std::pair<int, int>> caps = {{s, geometry.jumpUpLeft}, {s, geometry.jumpUpRight}};
    EXPECT_EQ(rootMoves(), caps);
    // A White man cannot take upwards, so the two Black men no longer force anything and its two
    // downward steps remain.
    gamePosition.board[s] = WHITE_MAN;
    findMove(gamePosition, gameLists, 0, -1);
    EXPECT_EQ(gameLists.moveList.capturesOnly, 0);
    EXPECT_EQ(gameLists.moveList.count, 2);
}

TEST(MoveGen, NothingToMove) {
    setUp(8, 8);
    clearPieces();
    gamePosition.board[sq(2, 3)] = WHITE_MAN;
    findMove(gamePosition, gameLists, 0, -1);  // Black has no pieces
    EXPECT_EQ(gameLists.moveList.count, 0);
    gamePosition.board[sq(8, 1)] = EMPTY;
    gamePosition.board[sq(1, 2)] = BLACK_MAN;  // a man on its crown row cannot go further
    findMove(gamePosition, gameLists, 0, -1);
    EXPECT_EQ(gameLists.moveList.count, 0);
    // These counts fill the boards completely: 8x8 has 32 playable squares for 16 men a side, 4x4
    // has 8 for 4, and 10x10 has 50 for 25. With no empty square there is neither a step nor a
    // landing place.
    for (auto [w, h, men] : {std::tuple<int16_t, int16_t, int16_t>{8, 8, 16}, {4, 4, 4}, {10, 10, 25}}) {
        setUp(w, h, men);
        for (int16_t side : {BLACK, WHITE}) {
            gamePosition.sideToMove = side;
            findMove(gamePosition, gameLists, 0, -1);
            EXPECT_EQ(gameLists.moveList.count, 0) << w << "x" << h << " side " << side;
        }
    }
}

TEST(MoveGen, PieceMovesOnlyThatPiece) {
    setUp(8, 8);
    clearPieces();
    gamePosition.board[sq(6, 3)] = BLACK_MAN;
    gamePosition.board[sq(5, 2)] = WHITE_MAN;
    gamePosition.board[sq(5, 4)] = WHITE_MAN;
    gamePosition.board[sq(6, 7)] = BLACK_MAN;
    gamePosition.board[sq(5, 6)] = WHITE_MAN;
    // The man on 67 could also step to 58, but its jump over 56 to 45 leaves that step out. The
    // captures open to the man on 63 do not appear, since one piece is examined.
    generatePieceMoves(gamePosition, gameLists, sq(6, 7));
    EXPECT_EQ(gameLists.moveList.capturesOnly, 1);
    ASSERT_EQ(gameLists.moveList.count, 1);
    EXPECT_EQ(gameLists.moveList.origins[1], sq(6, 7));
    generatePieceMoves(gamePosition, gameLists, sq(6, 3));
    // The list is started again for each piece. The man on 63 has two jumps, over 52 and over 54;
    // had the earlier capture been kept, the count would be 3.
    EXPECT_EQ(gameLists.moveList.count, 2);
    EXPECT_EQ(gameLists.moveList.origins[2], sq(6, 3));
}

TEST(MoveGen, ScanStopsWhenEveryPieceHasBeenSeen) {
    setUp(8, 8);
    clearPieces();
    gamePosition.board[sq(8, 7)] = BLACK_MAN;
    gamePosition.board[sq(2, 3)] = BLACK_MAN;
    // Calling a side's generator directly skips the preparation findMove does, so the window,
    // capturesOnly and piecesToScan have to be set by hand first.
    gameLists.resetMoveWindow();
    gameLists.moveList.capturesOnly = 0;
    gameLists.piecesToScan = 1;  // too few on purpose: the scan gives up after row 4
    generateBlackMoves(gamePosition, gameLists);
    // Both moves belong to the man on 87. The man on 23 is never reached, because the budget of
    // one piece is already used up.
    EXPECT_EQ(gameLists.moveList.count, 2);
    EXPECT_EQ(gameLists.piecesToScan, 0);
    gameLists.piecesToScan = 2;
    generateBlackMoves(gamePosition, gameLists);
    // With a budget of two the scan reaches row 2. The count is 4 and not 6, so a new generation
    // restarts the list in the current window.
    EXPECT_EQ(gameLists.moveList.count, 4);
    // A general board stops only at the end of a group of four.
    setUp(9, 8);
    clearPieces();
    // Entries 1 and 5 lie in different groups of four, so a budget of one ends the scan between
    // them. They are the two ends of row 8, where the board's side leaves each man a single step.
    gamePosition.board[geometry.playableSquares[1]] = BLACK_MAN;
    gamePosition.board[geometry.playableSquares[5]] = BLACK_MAN;
    gameLists.resetMoveWindow();
    gameLists.moveList.capturesOnly = 0;
    gameLists.piecesToScan = 1;
    generateBlackMoves(gamePosition, gameLists);
    EXPECT_EQ(gameLists.moveList.count, 1);
    EXPECT_EQ(gameLists.piecesToScan, 0);
    gameLists.piecesToScan = 2;
    generateBlackMoves(gamePosition, gameLists);
    EXPECT_EQ(gameLists.moveList.count, 2);
}

TEST(MoveGen, GeneralBoardsListInDescendingOrder) {
    // White's standard-board order is ascending; on other boards both sides descend.
    setUp(8, 8, 12, 1);
    // Corner shape 1 makes even an 8x8 board a general one. Equal neighbours are allowed in the
    // check below because one man may contribute two moves.
    gamePosition.sideToMove = WHITE;
    findMove(gamePosition, gameLists, 0, -1);
    ASSERT_GT(gameLists.moveList.count, 1);
    for (int i = 1; i < gameLists.moveList.count; ++i)
        EXPECT_GE(gameLists.moveList.origins[i], gameLists.moveList.origins[i + 1]);
}

TEST(MoveGen, WindowsStackListsAboveEachOther) {
    setUp(8, 8);
    findMove(gamePosition, gameLists, 0, -1);
    const int16_t n = gameLists.moveList.count;
    // Moving the window by the length of the parent's list makes entry 1 of the child's list land
    // just after the parent's last entry. With the 7 opening moves, that is originStack[8].
    gameLists.advanceMoveWindow(n);
    EXPECT_EQ(gameLists.moveWindowBase, n);
    EXPECT_EQ(gameLists.moveList.origins, gameLists.originStack + n);
    gamePosition.sideToMove = WHITE;
    gameLists.moveList.capturesOnly = 0;
    gameLists.piecesToScan = -1;
    generateWhiteMoves(gamePosition, gameLists);
    EXPECT_EQ(gameLists.originStack[n + 1], 32);
    EXPECT_EQ(gameLists.originStack[1], 67);  // the parent's list is untouched
    // The same amount, negated, brings the window back to the parent's list.
    gameLists.advanceMoveWindow(int16_t(-n));
    EXPECT_EQ(gameLists.moveList.origins, gameLists.originStack);
}
