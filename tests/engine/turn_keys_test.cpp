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
#include "rules/quiet_view.h"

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

// A quiet view whose first key poll finds one key waiting; its failure throws.
struct KeyView : QuietView {
    explicit KeyView(KeyCode k) : key(k) {}
    KeyCode pollKey() override {
        const KeyCode k = key;
        key = 0;
        return k;
    }
    [[noreturn]] void illegalComputerMove(const char* message) override { throw std::runtime_error(message); }
    KeyCode key;
};

// Runs the turn with the view installed (after the set-up, which installs the quiet one).
void turnWith(View& v) {
    installView(v);
    computerTurn(gameSearch);
    installQuietView();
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
        KeyView esc(common::keys::ESC);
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
    KeyView ctrlF(common::keys::CTRL_F);
    turnWith(ctrlF);
    EXPECT_EQ(gameSearch.abortState, 2);
    EXPECT_EQ(gameSearch.IQ, 5);  // stopped in the first pass
    EXPECT_EQ(gamePosition.gameRecord.count, 1);
    EXPECT_EQ(perGameState.computerMoveCount, 1);
}

TEST(ComputerTurnKeys, IllegalChoiceIsReportedAsAFailure) {
    // Spoils the search's choice: an empty square at the position below.
    struct SpoilingView : KeyView {
        SpoilingView() : KeyView(0) {}
        void searchEnded() override {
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
    installQuietView();
    EXPECT_EQ(message, "BUG! Illegal comp move ??");
    EXPECT_EQ(gamePosition.gameRecord.count, 0);
}

TEST(ComputerTurnKeys, QuietViewEndsTheProcessOnAnIllegalChoice) {
    EXPECT_EXIT(QuietView().illegalComputerMove("BUG! Illegal comp move ??"), testing::ExitedWithCode(1),
                "BUG! Illegal comp move");
}
