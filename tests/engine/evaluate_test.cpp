// The evaluation: material figures, the positional tables, pattern terms and variants.
#include "engine/evaluate.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/search.h"
#include "engine_fixture.h"
#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "rules/shadow.h"
#include "rules/step.h"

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
        if (gamePosition.board[s] != OFF_BOARD) values.push_back(table[s]);
    }
    return values;
}

void startPosition() {
    enginetest::freshState();
    setUpGame(gamePosition);
}

}  // namespace

TEST(MaterialTables, FollowTheirFormulas) {
    gameSearch.buildMaterialTables();
    EXPECT_EQ(gameSearch.materialValue[0], 0);
    const int16_t firstPieces[] = {118, 232, 342, 448, 550};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(gameSearch.materialValue[n], firstPieces[n - 1]) << n;
    EXPECT_EQ(gameSearch.materialValue[12], 1152);
    EXPECT_EQ(gameSearch.materialValue[20], 1600);
    EXPECT_EQ(gameSearch.kingValue[0], 0);
    const int16_t firstKings[] = {40, 72, 100, 126, 150};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(gameSearch.kingValue[k], firstKings[k - 1]) << k;
}

TEST(PositionTables, StandardStartInOpeningForm) {
    startPosition();
    prepareTables();
    EXPECT_EQ(gameSearch.materialPercent, 100);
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
        EXPECT_EQ(playableRow(gameSearch.whiteManTable, r), white[r - 1]) << "row " << r;
        EXPECT_EQ(playableRow(gameSearch.blackManTable, r), black[r - 1]) << "row " << r;
        EXPECT_EQ(playableRow(gameSearch.kingTable, r), king[r - 1]) << "row " << r;
    }
}

TEST(PositionTables, StandardStartInEndgameForm) {
    startPosition();
    countPieces(gamePosition);
    // The start's empty squares, but only 16 pieces counted: 66 %, the endgame form.
    gamePosition.pieceCount[BLACK_MAN] = 8;
    gamePosition.pieceCount[WHITE_MAN] = 8;
    gameSearch.buildPositionTables();
    EXPECT_EQ(gameSearch.materialPercent, 66);
    const std::vector<std::vector<int>> white = {{2, 2, 2, -2},    {4, 4, 4, 3},    {6, 6, 6, 6},
                                                 {7, 8, 9, 8},     {10, 11, 10, 9}, {12, 12, 12, 12},
                                                 {23, 24, 24, 24}, {22, 26, 26, 26}};
    for (int16_t r = 1; r <= 8; ++r)
        EXPECT_EQ(playableRow(gameSearch.whiteManTable, r), white[r - 1]) << "row " << r;
    for (int16_t r = 1; r <= 8; ++r)
        for (int16_t c = 1; c <= 8; ++c)
            EXPECT_EQ(gameSearch.blackManTable[squareAt(c, r)],
                      gameSearch.whiteManTable[squareAt(int16_t(9 - c), int16_t(9 - r))])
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
        countPieces(gamePosition);
        gamePosition.pieceCount[BLACK_MAN] = int16_t(c.pieces / 2);
        gamePosition.pieceCount[WHITE_MAN] = int16_t(c.pieces - c.pieces / 2);
        gameSearch.buildPositionTables();
        EXPECT_EQ(gameSearch.materialPercent, c.percent) << c.pieces;
        EXPECT_EQ(gameSearch.whiteManTable[squareAt(2, 1)], c.whiteOnRowOne) << c.pieces;
    }
}

TEST(PositionTables, SingleCornerMarksOnlyWhereTheCornerIsPlayed) {
    // cornerShape 1 makes the top-right and bottom-left corners unplayable: no marks.
    enginetest::setUpPosition(8, 8, 1, Normal, {}, BLACK);
    prepareTables();
    EXPECT_EQ(gameSearch.kingTable[squareAt(8, 1)], 5);
    EXPECT_EQ(gameSearch.kingTable[squareAt(7, 2)], 10);
    EXPECT_EQ(gameSearch.kingTable[squareAt(1, 8)], 5);
    EXPECT_EQ(gameSearch.kingTable[squareAt(2, 7)], 10);
    // 10 x 10: the outer ring is worth 0 to a king, -3 on a marked corner.
    enginetest::setUpPosition(10, 10, 0, Normal, {}, BLACK);
    prepareTables();
    EXPECT_EQ(gameSearch.kingTable[squareAt(2, 1)], 0);
    EXPECT_EQ(gameSearch.kingTable[squareAt(1, 4)], 0);
    EXPECT_EQ(gameSearch.kingTable[squareAt(10, 1)], -3);
    EXPECT_EQ(gameSearch.kingTable[squareAt(1, 10)], -3);
    EXPECT_EQ(gameSearch.kingTable[squareAt(9, 2)], 4);  // ring 3 (5) less the neighbour's 1
}

TEST(Evaluate, StandardStartScoresZeroAndCountsTheNode) {
    startPosition();
    gameSearch.maxPly = 0;
    gameSearch.ply = 3;
    EXPECT_EQ(staticScore(), 0);
    EXPECT_EQ(gameSearch.nodeCount, 1u);
    gameSearch.ply = 3;
    gameSearch.evaluate();
    EXPECT_EQ(gameSearch.maxPly, 3);
    EXPECT_EQ(gameSearch.nodeCount, 2u);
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
        const int16_t material = int16_t(gameSearch.materialValue[c.whiteMen.size()] -
                                         gameSearch.materialValue[c.blackMen.size()]);
        gameSearch.evaluate();
        EXPECT_EQ(gameSearch.nodeScore - material, c.patterns)
            << *c.blackMen.begin() << " " << *c.whiteMen.begin();
    }
}

// The running positional sum the search keeps, move by move, against a full recount of the
// pieces on the tables: White's pieces count for it, Black's against it, and the root is 0.
int positionalRecount(const Search& search, const Position& position) {
    int sum = 0;
    for (int i = 1; i <= geometry.playableCount; ++i) {
        const Square s = geometry.playableSquares[i];
        const int16_t piece = position.board[s];
        if (piece == EMPTY) continue;
        const int16_t* table = (piece & 1)          ? search.kingTable
                               : piece == WHITE_MAN ? search.whiteManTable
                                                    : search.blackManTable;
        sum += (piece & WHITE) ? table[s] : -table[s];
    }
    return sum;
}

TEST(Evaluate, PositionalSumMatchesARecountAfterRandomMovesForwardAndBack) {
    // From the men's set-up and from a position with kings of both sides. The search charges
    // a man crowned in the tree at the man's table (the recount would see a king), so the
    // walk takes a crowning back at once.
    std::mt19937 random(2026);
    int captured = 0, kingMoves = 0;
    for (int trial = 0; trial < 20; ++trial) {
        if (trial % 2 == 0) {
            startPosition();
        } else {
            setUpStandard({{BLACK_MAN, {9, 10, 11, 14}},
                           {BLACK_KING, {20, 25}},
                           {WHITE_MAN, {21, 22, 23, 26}},
                           {WHITE_KING, {5, 8}}},
                          BLACK);
        }
        prepareTables();
        const int root = positionalRecount(gameSearch, gamePosition);
        syncShadow(gamePosition);
        struct Made {
            Step step;
            bool capture;
            int16_t sum, side;
        };
        std::vector<Made> line;
        for (int n = 0; n < 400; ++n) {
            generateRootMoves(gamePosition, gameLists);
            const int16_t count = gameLists.moveList.count;
            if (count == 0 || (!line.empty() && random() % 3 == 0)) {
                if (line.empty()) break;
                // Back: the step taken back and the sum put back, as the search does.
                const Made& m = line.back();
                takeBackStep(gamePosition, m.step, m.capture);
                gameSearch.positionalSum = m.sum;
                gamePosition.sideToMove = m.side;
                line.pop_back();
            } else {
                const int16_t i = int16_t(1 + random() % count);
                const bool capture = gameLists.moveList.capturesOnly == 1;
                const int16_t side = gamePosition.sideToMove;
                Made m{{}, capture, gameSearch.positionalSum, side};
                makeStep(gamePosition, m.step, gameLists.moveList.origins[i], gameLists.moveList.offsets[i],
                         capture, side == BLACK);
                const Step& step = m.step;
                if (side == BLACK) {
                    gameSearch.movePositionalOf<BLACK>(step.piece, step.from, step.to);
                    if (capture) gameSearch.capturePositionalOf<WHITE>(step.captured, step.over);
                } else {
                    gameSearch.movePositionalOf<WHITE>(step.piece, step.from, step.to);
                    if (capture) gameSearch.capturePositionalOf<BLACK>(step.captured, step.over);
                }
                if (step.crowned()) {
                    takeBackStep(gamePosition, m.step, capture);
                    gameSearch.positionalSum = m.sum;
                    continue;
                }
                captured += capture ? 1 : 0;
                kingMoves += (step.piece & 1) ? 1 : 0;
                // A jump that goes on keeps the side; the walk lets either side move next.
                gamePosition.sideToMove = int16_t(6 - side);
                line.push_back(m);
            }
            ASSERT_EQ(gameSearch.positionalSum, positionalRecount(gameSearch, gamePosition) - root)
                << "trial " << trial << ", step " << n;
        }
    }
    EXPECT_GT(captured, 20);
    EXPECT_GT(kingMoves, 20);
}
