// Board geometry, numbering, placement and corner squares after setUpGame.
#include <gtest/gtest.h>

#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/per_game.h"
#include "rules_fixture.h"

using namespace rules_test;

TEST(SetUp, StandardBoardFigures) {
    setUp(8, 8, 12);
    // The stride is the width plus one border column on each side, 8 + 2 = 10. With a border row
    // above and below there are 10 rows, so the last square is 99.
    EXPECT_EQ(settings.stride, 10);
    EXPECT_EQ(geometry.lastSquare, 99);
    EXPECT_EQ(settings.standardBoard, 1);
    EXPECT_EQ(geometry.playableCount, 32);
    const Square head[] = {87, 85, 83, 81, 78, 76, 74, 72};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(geometry.playableSquares[1 + i], head[i]);
    const Square tail[] = {18, 16, 14, 12};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(geometry.playableSquares[29 + i], tail[i]);
    // The entries after the 32 real ones point to square 1 in the border row, so a scan that runs
    // past the end reads OFF_BOARD and not a piece.
    for (int i = 33; i <= 38; ++i) EXPECT_EQ(geometry.playableSquares[i], 1);
    EXPECT_EQ(gamePosition.board[1], OFF_BOARD);
    EXPECT_EQ(geometry.numberedSquare[1], 87);
    EXPECT_EQ(geometry.numberedSquare[32], 12);
    // The two numbering tables must be inverses of each other. Numbers 1 to 12 hold Black's men,
    // 13 to 20 are empty and 21 to 32 hold White's.
    for (int n = 1; n <= 32; ++n) {
        EXPECT_EQ(geometry.squareNumber[geometry.numberedSquare[n]], n);
        const int16_t want = n <= 12 ? BLACK_MAN : n >= 21 ? WHITE_MAN : EMPTY;
        EXPECT_EQ(gamePosition.board[geometry.numberedSquare[n]], want) << "number " << n;
    }
    EXPECT_EQ(geometry.numberedSquare[12], 61);
    EXPECT_EQ(geometry.numberedSquare[21], 38);
    EXPECT_EQ(gamePosition.sideToMove, BLACK);
    // Steps are one stride up or down and one column sideways, -10 - 1 = -11 for up-left; a jump
    // is twice its step.
    EXPECT_EQ(geometry.stepUpLeft, -11);
    EXPECT_EQ(geometry.stepUpRight, -9);
    EXPECT_EQ(geometry.stepDownLeft, 9);
    EXPECT_EQ(geometry.stepDownRight, 11);
    EXPECT_EQ(geometry.jumpUpLeft, -22);
    EXPECT_EQ(geometry.jumpDownRight, 22);
    // Both edge rows crown, playable or not; nothing between them does.
    EXPECT_EQ(geometry.crownRow[sq(1, 1)], 1);
    EXPECT_EQ(geometry.crownRow[sq(8, 7)], 1);
    EXPECT_EQ(geometry.crownRow[sq(2, 1)], 0);
    EXPECT_EQ(geometry.crownRow[sq(7, 8)], 0);
}

// On this board (1, 1) and (8, 8) are not playable, so their anchors are the adjacent squares (1,
// 2) and (8, 7), which also begin the double corners. The corners (1, 8) and (8, 1) are playable
// themselves, and there the anchor lies two columns further in, at (1, 6) and (8, 3).
TEST(SetUp, StandardCornerSquares) {
    setUp(8, 8);
    const auto& corners = geometry.corners;
    // Expected squares are kept as row and column, and the name identifies the failing entry.
    struct Case {
        const char* name;
        Square got;
        int row, column;
    };
    const Case cases[] = {
        {"topLeft.anchor", corners.topLeft.anchor, 1, 2},
        {"topLeft.along", corners.topLeft.along, 1, 4},
        {"topLeft.inner", corners.topLeft.inner, 2, 3},
        {"topLeft.flank", corners.topLeft.flank, 2, 1},
        {"topRight.anchor", corners.topRight.anchor, 1, 6},
        {"topRight.along", corners.topRight.along, 1, 4},
        {"topRight.inner", corners.topRight.inner, 2, 5},
        {"topRight.flank", corners.topRight.flank, 3, 8},
        {"bottomLeft.anchor", corners.bottomLeft.anchor, 8, 3},
        {"bottomLeft.flank", corners.bottomLeft.flank, 6, 1},
        {"bottomRight.anchor", corners.bottomRight.anchor, 8, 7},
        {"bottomRight.inner", corners.bottomRight.inner, 7, 6},
        {"bottomRight.flank", corners.bottomRight.flank, 7, 8},
        {"topDoubleCorner[0]", corners.topDoubleCorner[0], 1, 2},
        {"topDoubleCorner[1]", corners.topDoubleCorner[1], 2, 1},
        {"bottomDoubleCorner[0]", corners.bottomDoubleCorner[0], 8, 7},
        {"bottomDoubleCorner[1]", corners.bottomDoubleCorner[1], 7, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, sq(c.row, c.column)) << c.name;
}

TEST(SetUp, OtherCornerShape) {
    setUp(8, 8, 12, 1);
    // An 8x8 board alone does not count as standard; the corner shape matters too.
    EXPECT_EQ(settings.standardBoard, 0);
    EXPECT_EQ(gamePosition.board[sq(1, 1)], WHITE_MAN);
    EXPECT_EQ(geometry.numberedSquare[1], 88);
    EXPECT_EQ(geometry.numberedSquare[1], sq(8, 8));
    // Single corners at the top-left and bottom-right: no double corner on either edge
    // but the other two.
    EXPECT_EQ(geometry.corners.topDoubleCorner[0], sq(1, 7));
    // With (1, 1) and (8, 8) now playable, the double corners have moved to the top right and the
    // bottom left.
    EXPECT_EQ(geometry.corners.bottomDoubleCorner[0], sq(8, 2));
}

TEST(SetUp, OddWidthKeepsRightHandDoubleCorner) {
    setUp(5, 8, -1, 0);
    // With an odd width neither (1, 1) nor (1, 5) is playable, so the top edge has a double corner
    // at both ends. The right-hand one is what the table holds.
    EXPECT_EQ(geometry.corners.topDoubleCorner[0], sq(1, 4));
    EXPECT_EQ(geometry.corners.topDoubleCorner[1], sq(2, 5));
}

TEST(SetUp, NarrowBoardCornerReachesTheBorder) {
    setUp(4, 6, -1, 1);
    EXPECT_EQ(gamePosition.board[sq(1, 2)], OFF_BOARD);
    EXPECT_EQ(geometry.corners.topLeft.anchor, sq(1, 3));
    // From the playable corner (1, 1) the anchor is two columns in and the next square along two
    // more, 1 + 2 + 2 = 5. On a board 4 wide that is the border column, so code reading this
    // square has to expect OFF_BOARD.
    EXPECT_EQ(geometry.corners.topLeft.along, sq(1, 5));
    EXPECT_EQ(gamePosition.board[geometry.corners.topLeft.along], OFF_BOARD);
}

TEST(SetUp, DefaultMen) {
    struct Case {
        // The figures fit (h - 2) / 2 rows of men times the width, halved last and rounded down.
        // For 7x7 that is 2 * 7 / 2 = 7, where halving the width first would give 6.
        int16_t w, h, men;
    } cases[] = {{8, 8, 12}, {4, 4, 2}, {10, 10, 20}, {7, 7, 7}, {5, 4, 2}, {9, 4, 4}, {7, 5, 3}, {10, 5, 5}};
    for (const auto& c : cases) {
        settings.width = c.w;
        settings.height = c.h;
        // defaultMen needs just the width and height, so no game is set up here.
        defaultMen();
        EXPECT_EQ(settings.menPerSide, c.men) << c.w << "x" << c.h;
    }
}

namespace {
// Counts exact matches over the playable squares, so asking for men does not include kings.
int countOnBoard(int16_t code) {
    int n = 0;
    for (int i = 1; i <= geometry.playableCount; ++i)
        n += gamePosition.board[geometry.playableSquares[i]] == code;
    return n;
}
}  // namespace

TEST(SetUp, MaximumMenFillTheBoardOrLeaveWhiteOneShort) {
    struct Case {
        // With an even height both sides get the full number. With an odd height White has one man
        // fewer: 8x5 has 20 playable squares, filled by 9 White and 10 Black men with one left
        // empty.
        int16_t w, h, corner, men, white, black;
    } cases[] = {
        {8, 8, 0, 16, 16, 16}, {4, 4, 0, 4, 4, 4},    {10, 10, 0, 25, 25, 25},
        {4, 5, 0, 5, 4, 5},    {4, 7, 1, 7, 6, 7},    {4, 9, 0, 9, 8, 9},
        {8, 5, 0, 10, 9, 10},  {8, 7, 1, 14, 13, 14}, {8, 9, 0, 18, 17, 18},
    };
    for (const auto& c : cases) {
        setUp(c.w, c.h, c.men, c.corner);
        EXPECT_EQ(countOnBoard(WHITE_MAN), c.white) << c.w << "x" << c.h;
        EXPECT_EQ(countOnBoard(BLACK_MAN), c.black) << c.w << "x" << c.h;
        // Halving the last square finds the gap on odd heights: for 8x5 it is 69 / 2 = 34, row 3,
        // column 4. On even heights it falls in the border, as 99 / 2 = 49 does on 8x8.
        EXPECT_NE(gamePosition.board[geometry.lastSquare / 2], WHITE_MAN);
        EXPECT_NE(gamePosition.board[geometry.lastSquare / 2], BLACK_MAN);
    }
}

TEST(SetUp, EveryBoardShapeIsConsistent) {
    for (int16_t w = 4; w <= 10; ++w) {
        for (int16_t h = 4; h <= 10; ++h) {
            for (int16_t corner = 0; corner <= 1; ++corner) {
                setUp(w, h, -1, corner);
                int playable = 0;
                // Unplayable squares inside the board also hold OFF_BOARD, so counting the other
                // cells gives an independent figure for playableCount.
                for (int r = 1; r <= h; ++r)
                    for (int c = 1; c <= w; ++c) playable += gamePosition.board[sq(r, c)] != OFF_BOARD;
                ASSERT_EQ(geometry.playableCount, playable);
                // Strictly descending order also rules out duplicate squares.
                for (int i = 1; i < geometry.playableCount; ++i)
                    ASSERT_GT(geometry.playableSquares[i], geometry.playableSquares[i + 1]);
                // Rows 0 and h + 1 are included, so the side columns are checked right into the
                // border's corners.
                for (int r = 0; r <= h + 1; ++r) {
                    ASSERT_EQ(gamePosition.board[sq(r, 0)], OFF_BOARD);
                    ASSERT_EQ(gamePosition.board[sq(r, w + 1)], OFF_BOARD);
                }
                ASSERT_EQ(countOnBoard(BLACK_MAN), settings.menPerSide);
                ASSERT_EQ(countOnBoard(WHITE_MAN), settings.menPerSide);
            }
        }
    }
}

TEST(SetUp, ClearsPerGameState) {
    setUp(8, 8);
    gamePosition.gameRecord.count = 5;
    perGameState.computerSeconds = 77;
    perGameState.computerMoveCount = 3;
    rules::playOptions.autoPlay = 1;
    gamePosition.sideToMove = WHITE;
    // setUpGame is called directly, because the setUp helper runs resetRulesState first and would
    // hide whether setUpGame clears these values itself.
    setUpGame(gamePosition);
    EXPECT_EQ(gamePosition.gameRecord.count, 0);
    EXPECT_EQ(perGameState.computerSeconds, 0);
    EXPECT_EQ(perGameState.computerMoveCount, 0);
    // autoPlay sits among the play options, yet it is switched off with every new game.
    EXPECT_EQ(rules::playOptions.autoPlay, 0);
    EXPECT_EQ(gamePosition.sideToMove, BLACK);
}
