// The evaluation: material figures, the positional tables, pattern terms and variants.
#include "engine/evaluate.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/search.h"
#include "engine_fixture.h"
#include "rules/board.h"
#include "rules/pieces.h"

using namespace rules;
using namespace engine;
using enginetest::prepareTables;
using enginetest::setUpStandard;
using enginetest::staticScore;

namespace {

// The table's values on the playable squares of one row, left to right.
std::vector<int> playableRow(const int16_t* table, int16_t row) {
    std::vector<int> values;
    for (int16_t c = 1; c <= settings.width; ++c) {
        const Square s = squareAt(c, row);
        if (board[s] != OFF_BOARD) values.push_back(table[s]);
    }
    return values;
}

void startPosition() {
    enginetest::freshState();
    setUpGame();
}

}  // namespace

TEST(MaterialTables, FollowTheirFormulas) {
    buildMaterialTables();
    EXPECT_EQ(materialValue[0], 0);
    const int16_t firstPieces[] = {118, 232, 342, 448, 550};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(materialValue[n], firstPieces[n - 1]) << n;
    EXPECT_EQ(materialValue[12], 1152);
    EXPECT_EQ(materialValue[20], 1600);
    EXPECT_EQ(kingValue[0], 0);
    const int16_t firstKings[] = {40, 72, 100, 126, 150};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(kingValue[k], firstKings[k - 1]) << k;
}

TEST(PositionTables, StandardStartInOpeningForm) {
    startPosition();
    prepareTables();
    EXPECT_EQ(materialPercent, 100);
    const std::vector<std::vector<int>> white = {{16, 16, 16, 12}, {14, 14, 14, 13}, {12, 12, 12, 12},
                                                 {9, 10, 11, 10},  {7, 8, 7, 6},     {5, 5, 5, 5},
                                                 {12, 13, 13, 13}, {7, 11, 11, 11}};
    const std::vector<std::vector<int>> black = {{11, 11, 11, 7},  {13, 13, 13, 12}, {5, 5, 5, 5},
                                                 {6, 7, 8, 7},     {10, 11, 10, 9},  {12, 12, 12, 12},
                                                 {13, 14, 14, 14}, {12, 16, 16, 16}};
    const std::vector<std::vector<int>> king = {{5, 5, 5, 2},    {5, 10, 10, 9},  {10, 15, 15, 5},
                                                {5, 15, 17, 10}, {10, 17, 15, 5}, {5, 15, 15, 10},
                                                {9, 10, 10, 5},  {2, 5, 5, 5}};
    for (int16_t r = 1; r <= 8; ++r) {
        EXPECT_EQ(playableRow(whiteManTable, r), white[r - 1]) << "row " << r;
        EXPECT_EQ(playableRow(blackManTable, r), black[r - 1]) << "row " << r;
        EXPECT_EQ(playableRow(kingTable, r), king[r - 1]) << "row " << r;
    }
}

TEST(PositionTables, StandardStartInEndgameForm) {
    startPosition();
    countPieces();
    // The start's empty squares, but only 16 pieces counted: 66 %, the endgame form.
    pieceCount[BLACK_MAN] = 8;
    pieceCount[WHITE_MAN] = 8;
    buildPositionTables();
    EXPECT_EQ(materialPercent, 66);
    const std::vector<std::vector<int>> white = {{2, 2, 2, -2},    {4, 4, 4, 3},    {6, 6, 6, 6},
                                                 {7, 8, 9, 8},     {10, 11, 10, 9}, {12, 12, 12, 12},
                                                 {23, 24, 24, 24}, {22, 26, 26, 26}};
    for (int16_t r = 1; r <= 8; ++r) EXPECT_EQ(playableRow(whiteManTable, r), white[r - 1]) << "row " << r;
    for (int16_t r = 1; r <= 8; ++r)
        for (int16_t c = 1; c <= 8; ++c)
            EXPECT_EQ(blackManTable[squareAt(c, r)], whiteManTable[squareAt(int16_t(9 - c), int16_t(9 - r))])
                << "row " << r << " column " << c;
}

TEST(PositionTables, PhaseBoundaryAtSixtySixPercent) {
    struct Case {
        int16_t pieces;
        int16_t percent;
        int16_t whiteOnRowOne;  // 16 in the opening form, 2 in the endgame form
    };
    for (const Case& c : {Case{24, 100, 16}, Case{17, 70, 16}, Case{16, 66, 2}}) {
        startPosition();
        countPieces();
        pieceCount[BLACK_MAN] = int16_t(c.pieces / 2);
        pieceCount[WHITE_MAN] = int16_t(c.pieces - c.pieces / 2);
        buildPositionTables();
        EXPECT_EQ(materialPercent, c.percent) << c.pieces;
        EXPECT_EQ(whiteManTable[squareAt(2, 1)], c.whiteOnRowOne) << c.pieces;
    }
}

TEST(PositionTables, SingleCornerMarksOnlyWhereTheCornerIsPlayed) {
    // cornerShape 1 makes the top-right and bottom-left corners unplayable: no marks.
    enginetest::setUpPosition(8, 8, 1, Normal, {}, BLACK);
    prepareTables();
    EXPECT_EQ(kingTable[squareAt(8, 1)], 5);
    EXPECT_EQ(kingTable[squareAt(7, 2)], 10);
    EXPECT_EQ(kingTable[squareAt(1, 8)], 5);
    EXPECT_EQ(kingTable[squareAt(2, 7)], 10);
    // 10 x 10: the outer ring is worth 0 to a king, -3 on a marked corner.
    enginetest::setUpPosition(10, 10, 0, Normal, {}, BLACK);
    prepareTables();
    EXPECT_EQ(kingTable[squareAt(2, 1)], 0);
    EXPECT_EQ(kingTable[squareAt(1, 4)], 0);
    EXPECT_EQ(kingTable[squareAt(10, 1)], -3);
    EXPECT_EQ(kingTable[squareAt(1, 10)], -3);
    EXPECT_EQ(kingTable[squareAt(9, 2)], 4);  // ring 3 (5) less the neighbour's 1
}

TEST(Evaluate, StandardStartScoresZeroAndCountsTheNode) {
    startPosition();
    maxPly = 0;
    ply = 3;
    EXPECT_EQ(staticScore(), 0);
    EXPECT_EQ(nodeCount, 1u);
    ply = 3;
    evaluate();
    EXPECT_EQ(maxPly, 3);
    EXPECT_EQ(nodeCount, 2u);
}

TEST(Evaluate, MaterialKingsAndKamikazi) {
    struct Case {
        int16_t variant;
        std::initializer_list<int> whiteMen;
        int16_t expected;
    };
    const Case cases[] = {
        {Normal, {19, 20, 21}, -146},   // 342 - 448 - 40
        {Kamikazi, {19, 20, 21}, 146},  // negated
        {Kamikazi, {19}, 70},           // -(118 - 448 - 40) - 300 for White's single man
    };
    for (const Case& c : cases) {
        setUpStandard({{BLACK_MAN, {14, 15, 16}}, {BLACK_KING, {18}}, {WHITE_MAN, c.whiteMen}}, BLACK,
                      c.variant);
        EXPECT_EQ(staticScore(), c.expected) << "variant " << c.variant;
    }
}

TEST(Evaluate, WeakerSidesKingInADoubleCorner) {
    // topDoubleCorner is (32, 28); a Black king on 28 with 32 empty helps Black when White is ahead.
    auto withKingOn = [](int kingSquare, std::initializer_list<int> whiteMen) {
        setUpStandard({{BLACK_KING, {kingSquare}}, {BLACK_MAN, {14}}, {WHITE_MAN, whiteMen}}, WHITE);
        return staticScore();
    };
    EXPECT_EQ(withKingOn(28, {17, 19, 20}) - withKingOn(18, {17, 19, 20}), -16);
    EXPECT_EQ(withKingOn(28, {17, 19}) - withKingOn(18, {17, 19}), 0);
    // bottomDoubleCorner is (1, 5): a White king there helps White when Black is ahead.
    auto whiteKingOn = [](int kingSquare) {
        setUpStandard({{WHITE_KING, {kingSquare}}, {BLACK_MAN, {14, 15, 16}}}, BLACK);
        return staticScore();
    };
    EXPECT_EQ(whiteKingOn(5) - whiteKingOn(18), 16);
}

TEST(Evaluate, BackRowPatterns) {
    // Black's bottom anchors are 1 (double corner) and 3; White's top anchors 32 and 30.
    struct Case {
        std::initializer_list<int> blackMen;
        std::initializer_list<int> whiteMen;
        int16_t patterns;
    };
    const Case cases[] = {
        {{1, 14}, {19, 20}, 0},
        {{1, 3}, {19, 20}, -16},
        {{1, 5}, {19, 20}, 0},       // flank 5 holds Black's own man
        {{1, 14}, {5, 20}, -20},     // a White man on the flank of the double corner
        {{1, 2, 6}, {19, 20}, -12},  // along 2 and inner 6 of the double corner
        {{3, 2, 7}, {19, 20}, -12},  // along 2 and inner 7 of the single corner
        {{3, 14}, {12, 20}, -12},    // a White man on the single corner's flank
        {{14, 15}, {32, 30}, 16},
        {{14, 28}, {32, 20}, 20},  // a Black man on the flank of White's double corner
        {{14, 15}, {30, 31, 26}, 12},
        {{21, 15}, {30, 20}, 12},
    };
    for (const Case& c : cases) {
        setUpStandard({{BLACK_MAN, c.blackMen}, {WHITE_MAN, c.whiteMen}}, BLACK);
        prepareTables();
        const int16_t material = int16_t(materialValue[c.whiteMen.size()] - materialValue[c.blackMen.size()]);
        evaluate();
        EXPECT_EQ(nodeScore - material, c.patterns) << *c.blackMen.begin() << " " << *c.whiteMen.begin();
    }
}

TEST(Evaluate, PositionalSumFollowsMovesAndCaptures) {
    startPosition();
    prepareTables();
    const Square a = numberedSquare[11], b = numberedSquare[15];
    struct Case {
        int16_t piece;
        int expected;
    };
    const Case moves[] = {{BLACK_MAN, blackManTable[a] - blackManTable[b]},
                          {BLACK_KING, kingTable[a] - kingTable[b]},
                          {WHITE_MAN, whiteManTable[b] - whiteManTable[a]},
                          {WHITE_KING, kingTable[b] - kingTable[a]}};
    for (const Case& c : moves) {
        positionalSum = 7;
        if (c.piece & BLACK)
            movePositionalOf<BLACK>(c.piece, a, b);
        else
            movePositionalOf<WHITE>(c.piece, a, b);
        EXPECT_EQ(positionalSum, 7 + c.expected) << c.piece;
    }
    const Case captures[] = {{BLACK_MAN, blackManTable[b]},
                             {BLACK_KING, kingTable[b]},
                             {WHITE_MAN, -whiteManTable[b]},
                             {WHITE_KING, -kingTable[b]}};
    for (const Case& c : captures) {
        positionalSum = 7;
        if (c.piece & BLACK)
            capturePositionalOf<BLACK>(c.piece, b);
        else
            capturePositionalOf<WHITE>(c.piece, b);
        EXPECT_EQ(positionalSum, 7 + c.expected) << c.piece;
    }
}
