// Faults found by the monkey and the fuzzers, kept fixed.
#include <gtest/gtest.h>

#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules_fixture.h"

using namespace rules_test;

// A destination below square 0 once matched "any move of the square" in the legal list,
// so the piece was written outside the board and the record got an entry no replay can
// follow. Every negative destination is refused, and nothing changes.
TEST_F(RulesTest, DestinationsOffTheGridAreRefused) {
    const BoardAndSide before = position();
    for (const Square to : {Square(-1), Square(-3), Square(-5), Square(-6), Square(-14), Square(-32768)}) {
        EXPECT_EQ(makeMove(gamePosition, gameLists, 65, to, 0), 1) << to;
        EXPECT_EQ(position(), before) << to;
        EXPECT_EQ(gamePosition.gameRecord.count, 0) << to;
    }
    // The square's real moves still go.
    EXPECT_EQ(makeMove(gamePosition, gameLists, 65, Square(65 + geometry.stepUpRight), 0), 0);
}
