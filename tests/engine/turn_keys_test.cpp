// Keys while the computer thinks (ESC, Ctrl-F) and the internal failure of an illegal move.
#include <gtest/gtest.h>

#include <string>

#include "engine/search.h"
#include "engine/turn.h"
#include "engine_fixture.h"
#include "host/headless/session.h"
#include "rules/board.h"
#include "rules/per_game.h"
#include "rules/record.h"
#include "screen/input.h"

using namespace rules;
using namespace engine;

namespace {

void tenByTenStart(int32_t level) {
    app::resetProgramState();
    settings.width = 10;
    settings.height = 10;
    defaultMen();
    setUpGame();
    screen::playOptions.level = level;
}

}  // namespace

TEST(ComputerTurnKeys, EscapeHandsTheTurnToTheUser) {
    struct Case {
        const char* name;
        bool standard;  // the standard start opens from the book, checked by one poll
    };
    for (const Case& c : {Case{"search", false}, Case{"book", true}}) {
        host::Session session(false);
        session.key("ESC");
        session.run([&] {
            if (c.standard) {
                app::resetProgramState();
                setUpGame();
            } else {
                tenByTenStart(1);
            }
            screen::playOptions.autoPlay = 1;
            computerTurn();
            EXPECT_EQ(gameRecord.count, 0) << c.name;
            EXPECT_EQ(sideToMove, WHITE) << c.name;  // switched, so the loop's switch gives it back
            EXPECT_EQ(screen::playOptions.autoPlay, 0) << c.name;
            EXPECT_EQ(computerMoveCount, 0) << c.name;
            EXPECT_EQ(abortState, 1) << c.name;
        });
    }
}

TEST(ComputerTurnKeys, CtrlFPlaysTheBestMoveSoFar) {
    host::Session session(false);
    session.key("CTRL-F");
    session.run([] {
        tenByTenStart(10);
        computerTurn();
        EXPECT_EQ(abortState, 2);
        EXPECT_EQ(IQ, 5);  // stopped in the first pass
        EXPECT_EQ(gameRecord.count, 1);
        EXPECT_EQ(computerMoveCount, 1);
    });
}

void spoilTheChoice() {
    bestOrigin[1] = numberedSquare[1];  // an empty square at the position below
    bestOffset[1] = stepUpLeft;
}

TEST(ComputerTurnKeys, IllegalChoiceEndsTheProgramWithAFailure) {
    host::Session session(false);
    testing::internal::CaptureStderr();
    const auto end = session.run([] {
        enginetest::setUpStandard({{BLACK_MAN, {14, 15}}, {WHITE_MAN, {27, 28}}}, BLACK);
        screen::playOptions.level = 0;
        afterSearchHook = &spoilTheChoice;
        computerTurn();
    });
    afterSearchHook = nullptr;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(end, host::Session::End::Exited);
    EXPECT_NE(session.exitStatus(), 0);
    EXPECT_NE(err.find("BUG! Illegal comp move ??"), std::string::npos);
    EXPECT_EQ(gameRecord.count, 0);
}
