// Key polling through DOS console input, and the play options' start values.
#include "screen/input.h"

#include <vector>

#include "screen/reset.h"
#include "screen_fixture.h"

namespace {

using namespace screentest;

// Polls until the script runs out, keeping every non-zero code and counting the zeros.
std::vector<common::KeyCode> pollAll(host::Session& session, int& zeros) {
    std::vector<common::KeyCode> codes;
    zeros = 0;
    session.run([&] {
        for (;;) {
            const common::KeyCode k = screen::pollKey();
            if (k != 0)
                codes.push_back(k);
            else
                ++zeros;
        }
    });
    return codes;
}

TEST_F(ScreenTest, ExtendedKeysArriveAsZeroThenTheirScanCode) {
    session.key("F1").key("UP").key("F10").key("END");
    int zeros = 0;
    const auto codes = pollAll(session, zeros);
    EXPECT_EQ(codes, (std::vector<common::KeyCode>{59, 72, 68, 79}));
    EXPECT_GE(zeros, 4);  // at least the first half of each extended key
}

TEST_F(ScreenTest, TypedCharactersShareCodesWithExtendedKeys) {
    session.type(";HD").key("CTRL-C").key("ESC").key("RETURN");
    int zeros = 0;
    const auto codes = pollAll(session, zeros);
    // ";" is F1's code, "H" Up's, "D" F10's; Ctrl-C is an ordinary 3.
    EXPECT_EQ(codes, (std::vector<common::KeyCode>{59, 72, 68, 3, 27, 13}));
}

TEST_F(ScreenTest, NoKeyWaitingPollsZero) {
    common::KeyCode k = -5;
    session.wait(10);
    session.run([&] { k = screen::pollKey(); });
    EXPECT_EQ(k, 0);
}

TEST(KeyInput, ResetForgetsTheLastKey) {
    screen::inputState.lastKey = 27;
    screen::resetScreenState();
    EXPECT_EQ(screen::inputState.lastKey, 0);
}

}  // namespace
