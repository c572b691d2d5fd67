// Perft through the search's own step and continuation rule: the published counts of the
// standard game, and agreement with perft's separate bitboard walk on other boards.
#include "verify/step_perft.h"

#include <gtest/gtest.h>

#include "rules/rules_fixture.h"
#include "verify/perft.h"

using namespace rules_test;

TEST(StepPerft, StandardStartGivesThePublishedCounts) {
    setUp(8, 8);
    const int64_t want[] = {1, 7, 49, 302, 1469, 7361, 36768, 179740, 845931, 3963680};
    for (int16_t d = 0; d <= 9; ++d) EXPECT_EQ(stepPerft(gamePosition, d), want[d]) << "depth " << d;
    EXPECT_EQ(gamePosition.sideToMove, BLACK);
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(gamePosition.board[geometry.numberedSquare[n]], n <= 12   ? BLACK_MAN
                                                                  : n >= 21 ? WHITE_MAN
                                                                            : EMPTY);
}

TEST(StepPerft, AgreesWithTheBitboardWalk) {
    struct Case {
        int16_t w, h, men, corner, depth;
    } cases[] = {{4, 4, 2, 0, 9},  {5, 9, 6, 1, 7},    {7, 6, 7, 1, 7},  {10, 4, 5, 1, 7},
                 {9, 9, 14, 0, 5}, {10, 10, 20, 0, 5}, {8, 8, 12, 1, 7}, {6, 8, 9, 1, 6}};
    for (const auto& c : cases) {
        setUp(c.w, c.h, c.men, c.corner);
        for (int16_t d = 1; d <= c.depth; ++d)
            ASSERT_EQ(stepPerft(gamePosition, d), int64_t(perft(gamePosition, d)))
                << c.w << "x" << c.h << " corner " << c.corner << " depth " << d;
    }
}

TEST(StepPerft, KingsCapturedAndRestoredInLongChains) {
    // Kings of both colours among men, where chains branch, double back and take kings:
    // a take-back that restores a captured king wrongly changes the counts below.
    for (int16_t corner : {0, 1}) {
        setUp(8, 8, 12, corner);
        clearPieces();
        for (int n : {1, 3, 6, 9, 14, 17, 19, 27}) gamePosition.board[geometry.numberedSquare[n]] = BLACK_MAN;
        for (int n : {10, 11, 15, 18, 22, 23, 24, 31})
            gamePosition.board[geometry.numberedSquare[n]] = WHITE_MAN;
        gamePosition.board[geometry.numberedSquare[27]] = BLACK_KING;
        gamePosition.board[geometry.numberedSquare[6]] = WHITE_KING;
        gamePosition.board[geometry.numberedSquare[15]] = WHITE_KING;
        for (int16_t side : {BLACK, WHITE}) {
            gamePosition.sideToMove = side;
            for (int16_t d = 1; d <= 8; ++d)
                ASSERT_EQ(stepPerft(gamePosition, d), int64_t(perft(gamePosition, d)))
                    << "corner " << corner << " side " << side << " depth " << d;
        }
    }
}
