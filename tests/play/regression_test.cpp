// Faults found by the monkey, kept fixed.
#include <gtest/gtest.h>

#include "play/game.h"
#include "play/move_entry.h"
#include "play_fixture.h"
#include "rules/game_moves.h"

namespace playtest {
namespace {

using RegressionTest = PlayTest;

// A king on the top row, a direction key up and to the left: the neighbour is the border
// and the square beyond it lies above the grid. The entry must end with nothing moved
// (the second try once moved the king off the board).
TEST_F(RegressionTest, DirectionOffTheTopRowMovesNothing) {
    for (const char* key : {"7", "9", "HOME", "PGUP"}) {
        playtest::freshState();
        rules::settings.width = 6;
        rules::settings.height = 4;
        rules::defaultMen();
        host::Session s(false);
        s.wait(200).key(key);
        int16_t result = -1;
        int16_t before[rules::BOARD_CELLS];
        s.run([&] {
            openGameScreen();
            placePieces({{4, 1, rules::BLACK_KING}, {2, 1, rules::BLACK_KING}, {1, 4, rules::WHITE_MAN}});
            screen::redrawBoard();
            std::copy(std::begin(rules::gamePosition.board), std::end(rules::gamePosition.board), before);
            play::playState.cursorColumn = 4;
            play::playState.cursorRow = 1;
            result = play::enterHumanMove();
        });
        EXPECT_EQ(result, 0) << key;
        EXPECT_EQ(rules::gamePosition.gameRecord.count, 0) << key;
        EXPECT_TRUE(
            std::equal(std::begin(rules::gamePosition.board), std::end(rules::gamePosition.board), before))
            << key;
    }
}

}  // namespace
}  // namespace playtest
