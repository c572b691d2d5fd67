// Keys while the computer thinks (ESC, Ctrl-F) and the internal failure of an illegal move.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/search.h"
#include "engine/turn.h"
#include "engine_fixture.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/per_game.h"
#include "rules/play_options.h"

using namespace rules;
using namespace engine;

namespace {

void tenByTenStart(int32_t level) {
    enginetest::freshState();
    settings.width = 10;
    settings.height = 10;
    defaultMen();
    setUpGame(gamePosition);
    playOptions.level = level;
}

// A quiet watcher whose first key poll finds one key waiting; its failure throws.
struct KeyWatcher : QuietWatcher {
    explicit KeyWatcher(common::KeyCode k) : key(k) {}
    common::KeyCode pollKey() override {
        const common::KeyCode k = key;
        key = 0;
        return k;
    }
    [[noreturn]] void illegalComputerMove(const char* message) override { throw std::runtime_error(message); }
    common::KeyCode key;
};

// Runs the game's search's turn with the watcher, then gives it back the quiet one.
void turnWith(SearchWatcher& w) {
    gameSearch.watchWith(&w);
    computerTurn(gameSearch);
    gameSearch.watchWith(nullptr);
}

}  // namespace

TEST(ComputerTurnKeys, EscapeHandsTheTurnToTheUser) {
    struct Case {
        const char* name;
        bool standard;  // the standard start opens from the book, checked by one poll
    };
    for (const Case& c : {Case{"search", false}, Case{"book", true}}) {
        if (c.standard) {
            enginetest::freshState();
            setUpGame(gamePosition);
        } else {
            tenByTenStart(1);
        }
        playOptions.autoPlay = 1;
        KeyWatcher esc(common::keys::ESC);
        turnWith(esc);
        EXPECT_EQ(gamePosition.gameRecord.count, 0) << c.name;
        EXPECT_EQ(gamePosition.sideToMove, WHITE) << c.name;  // switched, so the loop's switch gives it back
        EXPECT_EQ(playOptions.autoPlay, 0) << c.name;
        EXPECT_EQ(perGameState.computerMoveCount, 0) << c.name;
        EXPECT_EQ(gameSearch.abortState, 1) << c.name;
    }
}

TEST(ComputerTurnKeys, CtrlFPlaysTheBestMoveSoFar) {
    tenByTenStart(10);
    KeyWatcher ctrlF(common::keys::CTRL_F);
    turnWith(ctrlF);
    EXPECT_EQ(gameSearch.abortState, 2);
    EXPECT_EQ(gameSearch.IQ, 5);  // stopped in the first pass
    EXPECT_EQ(gamePosition.gameRecord.count, 1);
    EXPECT_EQ(perGameState.computerMoveCount, 1);
}

TEST(ComputerTurnKeys, IllegalChoiceIsReportedAsAFailure) {
    // Spoils the search's choice: an empty square at the position below.
    struct SpoilingWatcher : KeyWatcher {
        SpoilingWatcher() : KeyWatcher(0) {}
        void searchEnded(const SearchProgress&) override {
            gameSearch.bestOrigin[1] = geometry.numberedSquare[1];
            gameSearch.bestOffset[1] = geometry.stepUpLeft;
        }
    } spoiling;
    enginetest::setUpStandard({{BLACK_MAN, {14, 15}}, {WHITE_MAN, {27, 28}}}, BLACK);
    playOptions.level = 0;
    std::string message;
    try {
        turnWith(spoiling);
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    gameSearch.watchWith(nullptr);
    EXPECT_EQ(message, "BUG! Illegal comp move ??");
    EXPECT_EQ(gamePosition.gameRecord.count, 0);
}

TEST(ComputerTurnKeys, QuietWatcherEndsTheProcessOnAnIllegalChoice) {
    EXPECT_EXIT(QuietWatcher().illegalComputerMove("BUG! Illegal comp move ??"), testing::ExitedWithCode(1),
                "BUG! Illegal comp move");
}
