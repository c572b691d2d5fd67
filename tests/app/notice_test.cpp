// The notice in its three modes and the adapter choice.
#include <string>
#include <vector>

#include "app/info_pages.h"
#include "app/main_flow.h"
#include "app_fixture.h"
#include "screen/input.h"

namespace {

using apptest::columns;
using apptest::SETTLE_MS;
using host::Session;

class NoticeTest : public apptest::AppTest {
protected:
    // A new session for each test; the tests that go through several cases make their own instead.
    Session s;
};

// Checks what the modes have in common. The prompts are left to the tests, since rows 16, 23 and
// 25 differ from mode to mode.
void expectNoticeLayout(const Session& s) {
    for (int row = 1; row <= 24; ++row)
        for (int column = 1; column <= 80; column += 13) EXPECT_EQ(s.cellColour(column, row), 14) << row;
    // Row 25 has colour 15 at both ends even in the modes that leave it empty.
    EXPECT_EQ(s.cellColour(1, 25), 15);
    EXPECT_EQ(s.cellColour(80, 25), 15);
    EXPECT_NE(s.text().find("VIDOR"), std::string::npos);
    EXPECT_NE(s.text().find("GCC"), std::string::npos);
    EXPECT_FALSE(apptest::rowBlank(s, 1));
    EXPECT_FALSE(apptest::rowBlank(s, 14));  // fourteen lines from the top-left corner
    EXPECT_TRUE(apptest::rowBlank(s, 15));
}

TEST_F(NoticeTest, ChoiceModeShowsBothPromptsAndTakesSpaceForVga) {
    s.wait(SETTLE_MS).call([&](Session&) {
        EXPECT_EQ(s.mode(), 3);
        expectNoticeLayout(s);
        // Row 16 is where the waiting mode has its line, so it must stay empty while there is a
        // choice.
        for (int row = 16; row <= 22; ++row) EXPECT_TRUE(apptest::rowBlank(s, row)) << row;
        EXPECT_EQ(apptest::trimRight(s.row(23)),
                  "(You can now hit SPACE for default VGA, or select CGA,EGA,VGA modes)");
        EXPECT_TRUE(apptest::rowBlank(s, 24));
        EXPECT_EQ(apptest::trimRight(s.row(25)), "        Hit SPACE to continue.. (or type c,e,v)");
    });
    s.key("SPACE");
    EXPECT_EQ(s.run([] { app::showNotice(1); }), Session::End::Returned);
    EXPECT_EQ(screen::videoState.videoType, screen::VGA);
}

TEST_F(NoticeTest, ChoiceKeys) {
    struct Case {
        std::string key;
        int16_t videoType;
    };
    const std::vector<Case> cases = {
        {"c", screen::CGA},     {"C", screen::CGA},  {"e", screen::EGA},
        {"E", screen::EGA},     {"v", screen::VGA},  {"V", screen::VGA},
        {"SPACE", screen::VGA}, {"F9", screen::CGA},  // its scan code is 67, a capital C
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        app::resetProgramState();
        // Starts from an adapter other than the expected one, so the key itself must have set it:
        // EGA before a case for CGA, and CGA before the others.
        screen::videoState.videoType = int16_t(c.videoType == screen::CGA ? screen::EGA : screen::CGA);
        Session session;
        session.key(c.key);
        EXPECT_EQ(session.run([] { app::showNotice(1); }), Session::End::Returned);
        EXPECT_EQ(screen::videoState.videoType, c.videoType);
    }
}

// --adapter answers the display question: the notice shows as it does without one
// (waiting for SPACE only), and the adapter is the one given.
TEST_F(NoticeTest, AnAnswerGivenShowsTheNoticeAndWaitsForSpace) {
    for (int answer : {1, 2, 3}) {
        SCOPED_TRACE(answer);
        app::resetProgramState();
        app::answerNotice(answer);
        // Again a different adapter to begin with, so the given answer has to change it.
        screen::videoState.videoType = int16_t(answer == 1 ? screen::VGA : screen::CGA);
        Session session;
        // With a choice on offer the "c" alone would settle it; here all three letters must be
        // passed over and the notice must still be up.
        session.type("cev").wait(SETTLE_MS).call([&](Session& t) {
            expectNoticeLayout(t);
            EXPECT_EQ(apptest::trimRight(t.row(16)), "                    Hit SPACE to Continue.");
            EXPECT_EQ(t.text().find("select CGA"), std::string::npos);
        });
        session.key("SPACE");
        EXPECT_EQ(session.run([] { app::showNotice(1); }), Session::End::Returned);
        // Answers count from 1 and adapters from 0, so answer 3 gives adapter 2.
        EXPECT_EQ(screen::videoState.videoType, int16_t(answer - 1));
    }
    // Ends with no answer given, not with the 3 of the last round.
    app::answerNotice(0);
}

TEST_F(NoticeTest, OtherKeysAreIgnoredAndTheCapitalIsLeftInLastKey) {
    // ESC, Ctrl-C, other letters and function keys do not choose.
    s.key("ESC").key("CTRL-C").type("xz1").key("F1").key("RETURN").wait(500);
    // The notice must still be up after all those keys, and only the "e" that follows chooses.
    s.call([&](Session&) { EXPECT_EQ(s.mode(), 3); }).key("e");
    EXPECT_EQ(s.run([] { app::showNotice(1); }), Session::End::Returned);
    EXPECT_EQ(screen::videoState.videoType, screen::EGA);
    // The key was typed as a small letter, so the capital shows that the notice stores the
    // converted key.
    EXPECT_EQ(screen::inputState.lastKey, 'E');
}

// Neither key is a choice, so the notice goes on waiting until the script runs out, and the run
// ends with ScriptEnded and not with Returned.
TEST_F(NoticeTest, ChoiceWaitsWhileNothingFits) {
    s.key("ESC").type("q").wait(SETTLE_MS);
    EXPECT_EQ(s.run([] { app::showNotice(1); }), Session::End::ScriptEnded);
}

TEST_F(NoticeTest, WaitModeWritesItsLineOnRow16AndTakesOnlySpace) {
    bool stillWaiting = false;
    // Three keys that must not end the wait come first; the flag shows that the notice was still
    // there afterwards.
    s.key("ESC").key("CTRL-C").key("RETURN").wait(SETTLE_MS).call([&](Session&) {
        stillWaiting = true;
        expectNoticeLayout(s);
        EXPECT_EQ(s.row(16).substr(0, 42), "                    Hit SPACE to Continue.");
        // Twenty spaces come first, so column 21 holds the "H" of the prompt. It keeps the
        // notice's colour, 14, and not the 15 of row 25.
        EXPECT_EQ(s.cellColour(21, 16), 14);
    });
    s.key("SPACE");
    EXPECT_EQ(s.run([] { app::showNotice(0); }), Session::End::Returned);
    EXPECT_TRUE(stillWaiting);
}

TEST_F(NoticeTest, NoWaitModeReturnsAtOnceWithTheNoticeShown) {
    // No key is queued, so a notice that waited for one could not return.
    EXPECT_EQ(s.run([] { app::showNotice(2); }), Session::End::Returned);
    EXPECT_EQ(s.mode(), 3);
    expectNoticeLayout(s);
    // The other modes write their prompts on these two rows; here both must be empty.
    EXPECT_TRUE(apptest::rowBlank(s, 16));
    EXPECT_TRUE(apptest::rowBlank(s, 25));
}

}  // namespace
