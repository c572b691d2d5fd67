// Move generation: order, compulsory capture, kings and men, scan stops.
#include "rules/movegen.h"

#include <gtest/gtest.h>

#include "rules/board.h"
#include "rules_fixture.h"

using namespace rules_test;

TEST_F(RulesTest, StandardStartBlack) {
    const std::vector<std::pair<int, int>> want = {{67, stepUpLeft},  {67, stepUpRight}, {65, stepUpLeft},
                                                   {65, stepUpRight}, {63, stepUpLeft},  {63, stepUpRight},
                                                   {61, stepUpRight}};
    EXPECT_EQ(rootMoves(), want);
    EXPECT_EQ(listInNumbers(), "9-14 9-13 10-15 10-14 11-16 11-15 12-16");
    EXPECT_EQ(moveList.capturesOnly, 0);
    for (int i = 1; i <= moveList.count; ++i) EXPECT_EQ(moveList.scores[i], 0);
}

TEST_F(RulesTest, StandardStartWhite) {
    sideToMove = WHITE;
    const std::vector<std::pair<int, int>> want = {
        {32, stepDownLeft}, {32, stepDownRight}, {34, stepDownLeft}, {34, stepDownRight},
        {36, stepDownLeft}, {36, stepDownRight}, {38, stepDownLeft}};
    EXPECT_EQ(rootMoves(), want);
}

TEST(MoveGen, LaterCaptureDiscardsEarlierSteps) {
    // On the standard board and on a general one: the first pieces scanned can step,
    // a later one can capture.
    for (int16_t width : {8, 9}) {
        setUp(width, 8);
        clearPieces();
        board[sq(8, 7)] = BLACK_MAN;  // scanned first, free to step
        board[sq(5, 4)] = BLACK_MAN;
        board[sq(4, 3)] = WHITE_MAN;
        findMove(0, -1);
        ASSERT_EQ(moveList.capturesOnly, 1) << width;
        ASSERT_EQ(moveList.count, 1) << width;
        EXPECT_EQ(moveList.origins[1], sq(5, 4));
        EXPECT_EQ(moveList.offsets[1], jumpUpLeft);
        EXPECT_EQ(findMove(sq(5, 4), -1), 1);
        EXPECT_EQ(findMove(sq(8, 7), -1), 0);
    }
}

TEST(MoveGen, NoCaptureOntoTheBorder) {
    setUp(8, 8);
    clearPieces();
    board[sq(3, 2)] = BLACK_MAN;
    board[sq(2, 1)] = WHITE_MAN;  // edge column: behind it is the border
    board[sq(2, 3)] = WHITE_MAN;  // behind it (1, 4) is empty: capturable
    findMove(0, -1);
    ASSERT_EQ(moveList.count, 1);
    EXPECT_EQ(moveList.offsets[1], jumpUpRight);
    board[sq(1, 4)] = WHITE_MAN;  // blocked too: no capture, and no step either
    findMove(0, -1);
    EXPECT_EQ(moveList.count, 0);
    // Edge row: a king on row 2 next to a man on row 1 has only the border behind it.
    clearPieces();
    board[sq(2, 5)] = WHITE_KING;
    board[sq(1, 4)] = BLACK_MAN;
    sideToMove = WHITE;
    findMove(0, -1);
    EXPECT_EQ(moveList.capturesOnly, 0);
    EXPECT_EQ(moveList.count, 3);
}

TEST(MoveGen, KingsGoBackwardsMenNever) {
    setUp(8, 8);
    clearPieces();
    const Square s = sq(4, 5);
    board[s] = BLACK_MAN;
    board[sq(5, 4)] = WHITE_MAN;  // behind the man, with empty squares beyond
    findMove(0, -1);
    EXPECT_EQ(listInNumbers(), "18-23 18-22");
    EXPECT_EQ(moveList.capturesOnly, 0);
    board[s] = BLACK_KING;
    findMove(0, -1);
    EXPECT_EQ(moveList.capturesOnly, 1);
    ASSERT_EQ(moveList.count, 1);
    EXPECT_EQ(moveList.offsets[1], jumpDownLeft);
    board[sq(5, 4)] = EMPTY;
    findMove(0, -1);
    const std::vector<std::pair<int, int>> want = {
        {s, stepUpLeft}, {s, stepUpRight}, {s, stepDownLeft}, {s, stepDownRight}};
    EXPECT_EQ(rootMoves(), want);
    // White's mirror image: forward is down, a king adds the upward pair after it.
    clearPieces();
    board[s] = WHITE_KING;
    board[sq(3, 4)] = BLACK_MAN;
    board[sq(3, 6)] = BLACK_MAN;
    sideToMove = WHITE;
    findMove(0, -1);
    const std::vector<std::pair<int, int>> caps = {{s, jumpUpLeft}, {s, jumpUpRight}};
    EXPECT_EQ(rootMoves(), caps);
    board[s] = WHITE_MAN;
    findMove(0, -1);
    EXPECT_EQ(moveList.capturesOnly, 0);
    EXPECT_EQ(moveList.count, 2);
}

TEST(MoveGen, NothingToMove) {
    setUp(8, 8);
    clearPieces();
    board[sq(2, 3)] = WHITE_MAN;
    findMove(0, -1);  // Black has no pieces
    EXPECT_EQ(moveList.count, 0);
    board[sq(8, 1)] = EMPTY;
    board[sq(1, 2)] = BLACK_MAN;  // a man on its crown row cannot go further
    findMove(0, -1);
    EXPECT_EQ(moveList.count, 0);
    for (auto [w, h, men] : {std::tuple<int16_t, int16_t, int16_t>{8, 8, 16}, {4, 4, 4}, {10, 10, 25}}) {
        setUp(w, h, men);
        for (int16_t side : {BLACK, WHITE}) {
            sideToMove = side;
            findMove(0, -1);
            EXPECT_EQ(moveList.count, 0) << w << "x" << h << " side " << side;
        }
    }
}

TEST(MoveGen, PieceMovesOnlyThatPiece) {
    setUp(8, 8);
    clearPieces();
    board[sq(6, 3)] = BLACK_MAN;
    board[sq(5, 2)] = WHITE_MAN;
    board[sq(5, 4)] = WHITE_MAN;
    board[sq(6, 7)] = BLACK_MAN;
    board[sq(5, 6)] = WHITE_MAN;
    generatePieceMoves(sq(6, 7));
    EXPECT_EQ(moveList.capturesOnly, 1);
    ASSERT_EQ(moveList.count, 1);
    EXPECT_EQ(moveList.origins[1], sq(6, 7));
    generatePieceMoves(sq(6, 3));
    EXPECT_EQ(moveList.count, 2);
    EXPECT_EQ(moveList.origins[2], sq(6, 3));
}

TEST(MoveGen, ScanStopsWhenEveryPieceHasBeenSeen) {
    setUp(8, 8);
    clearPieces();
    board[sq(8, 7)] = BLACK_MAN;
    board[sq(2, 3)] = BLACK_MAN;
    resetMoveWindow();
    moveList.capturesOnly = 0;
    piecesToScan = 1;  // too few on purpose: the scan gives up after row 4
    generateBlackMoves();
    EXPECT_EQ(moveList.count, 2);
    EXPECT_EQ(piecesToScan, 0);
    piecesToScan = 2;
    generateBlackMoves();
    EXPECT_EQ(moveList.count, 4);
    // A general board stops only at the end of a group of four.
    setUp(9, 8);
    clearPieces();
    board[playableSquares[1]] = BLACK_MAN;
    board[playableSquares[5]] = BLACK_MAN;
    resetMoveWindow();
    moveList.capturesOnly = 0;
    piecesToScan = 1;
    generateBlackMoves();
    EXPECT_EQ(moveList.count, 1);
    EXPECT_EQ(piecesToScan, 0);
    piecesToScan = 2;
    generateBlackMoves();
    EXPECT_EQ(moveList.count, 2);
}

TEST(MoveGen, GeneralBoardsListInDescendingOrder) {
    // White's standard-board order is ascending; on other boards both sides descend.
    setUp(8, 8, 12, 1);
    sideToMove = WHITE;
    findMove(0, -1);
    ASSERT_GT(moveList.count, 1);
    for (int i = 1; i < moveList.count; ++i) EXPECT_GE(moveList.origins[i], moveList.origins[i + 1]);
}

TEST(MoveGen, WindowsStackListsAboveEachOther) {
    setUp(8, 8);
    findMove(0, -1);
    const int16_t n = moveList.count;
    advanceMoveWindow(n);
    EXPECT_EQ(moveWindowBase, n);
    EXPECT_EQ(moveList.origins, originStack + n);
    sideToMove = WHITE;
    moveList.capturesOnly = 0;
    piecesToScan = -1;
    generateWhiteMoves();
    EXPECT_EQ(originStack[n + 1], 32);
    EXPECT_EQ(originStack[1], 67);  // the parent's list is untouched
    advanceMoveWindow(int16_t(-n));
    EXPECT_EQ(moveList.origins, originStack);
}
