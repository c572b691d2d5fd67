// Every row of the main flow's state table, walked by a scripted run of the whole program.
#include <string>

#include "app_fixture.h"
#include "pc/machine.h"
#include "play/game.h"
#include "rules/board.h"
#include "screen/input.h"

namespace {

using apptest::SETTLE_MS;
using host::Session;

// Looks for the text anywhere on the row, so the callers need not know its column.
bool rowHas(const Session& on, int row, const std::string& what) {
    return on.row(row).find(what) != std::string::npos;
}
// A game runs in mode 16 as well, so the mode alone does not tell the title from it; the prompt on
// row 18 does.
bool titleOn(const Session& on) {
    return on.mode() == 16 && rowHas(on, 18, "Hit SPACE to play, ESC to Exit.");
}

class MainFlowTest : public apptest::AppTest {
protected:
    Session s;
    bool contains(int row, const std::string& what) { return rowHas(s, row, what); }
    bool titleShown() { return titleOn(s); }
    // The notice is known by text mode 3 together with two pieces of its text, on rows 1 and 14.
    bool noticeShown() { return s.mode() == 3 && contains(1, "Z U V I K") && contains(14, "GCC"); }

    // Past the notice (SPACE: VGA) onto the title screen.
    Session& toTitle() { return s.key("SPACE").wait(SETTLE_MS); }
    // This and the helper above only add to the script; the program starts with run(). Two SPACEs
    // in all lead from the notice to the title and from there into a game, with a wait after each.
    Session& toGame() { return toTitle().key("SPACE").wait(SETTLE_MS); }
    Session::End run() { return s.run(app::runProgram); }
};

TEST_F(MainFlowTest, CtrlCEndsAtOnceInTextMode) {
    const struct {
        const char* where;
        // One SPACE stops on the title and two go on into a game.
        int spaces;  // past the notice; then past the title too
        bool onTitle;
    } cases[] = {{"on the title screen", 1, true}, {"in a game", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        app::resetProgramState();
        Session session;
        bool there = false;
        for (int i = 0; i < c.spaces; ++i) session.key("SPACE").wait(SETTLE_MS);
        // Both places must be in mode 16, and the title's prompt must show exactly when the case
        // says so. Without this, CTRL-C could be tested in the wrong place.
        session.call([&](Session& h) { there = h.mode() == 16 && titleOn(h) == c.onTitle; }).key("CTRL-C");
        EXPECT_EQ(session.run(app::runProgram), Session::End::Returned);
        EXPECT_TRUE(there);
        EXPECT_EQ(session.mode(), 3);
        // Leaving by CTRL-C must leave an empty text screen, with no advert page or notice on it.
        for (int row = 1; row <= 25; ++row) EXPECT_TRUE(apptest::rowBlank(session, row)) << "row " << row;
    }
}

// ESC on the title leads to page one, SPACE to page two, and ESC there ends the program. The
// checks after the run read the screen it left behind.
TEST_F(MainFlowTest, EscOnSecondAdvertPageEndsWithThatPageShown) {
    bool pageOne = false;
    toTitle().key("ESC").wait(SETTLE_MS);
    // Noted while the program runs, because page one is gone from the screen by the end.
    s.call([&](Session&) { pageOne = s.mode() == 3 && contains(25, "Hit SPACE to Continue."); });
    s.key("ESC").key("CTRL-C").wait(500);  // both ignored on page one
    s.key("SPACE").wait(SETTLE_MS).key("ESC");
    EXPECT_EQ(run(), Session::End::Returned);
    EXPECT_TRUE(pageOne);
    EXPECT_EQ(s.mode(), 3);
    EXPECT_TRUE(contains(1, "STRATEGY GAMES PACK"));
    EXPECT_TRUE(contains(25, "ESC to leave"));
    EXPECT_EQ(screen::inputState.lastKey, 27);
}

// Each "!" on the form leads back to page one and ESC ends the round. The visits are one from the
// title and one after each of the two names, three in all.
TEST_F(MainFlowTest, BangOnTheFormShowsThePagesAgainAndEscEndsOnTheNotice) {
    int pageOneVisits = 0;
    // Adds a visit only when page one's first line is on the screen, so a wrong page at that
    // moment leaves the total short.
    auto countPageOne = [&](Session&) {
        if (contains(1, "VIDOR program pack")) ++pageOneVisits;
    };
    toTitle().key("ESC").wait(SETTLE_MS).call(countPageOne);
    s.key("SPACE").wait(SETTLE_MS).key("SPACE").wait(500);  // page two, then the form
    s.type("Ann").key("!").wait(SETTLE_MS).call(countPageOne);
    s.key("SPACE").wait(SETTLE_MS).key("SPACE").wait(500);
    s.type("Bo").key("!").wait(SETTLE_MS).call(countPageOne);
    s.key("SPACE").wait(SETTLE_MS).key("SPACE").wait(500).key("ESC");
    EXPECT_EQ(run(), Session::End::Returned);
    EXPECT_EQ(pageOneVisits, 3);
    EXPECT_TRUE(noticeShown());
    // Mode 2: no wait line under the notice.
    EXPECT_TRUE(apptest::rowBlank(s, 16));
}

TEST_F(MainFlowTest, GameLeftByEscReturnsToTheTitle) {
    // Each flag starts at the opposite of what is expected: the pointer on the title starts as
    // true and must be found hidden. A callback that never ran would fail the test.
    bool inGame = false, backOnTitle = false, pointerInGame = false, pointerOnTitle = true;
    toGame().call([&](Session&) {
        inGame = s.mode() == 16 && !titleShown();
        pointerInGame = s.machine().pointerShown();
    });
    s.key("ESC").wait(SETTLE_MS).call([&](Session&) {
        backOnTitle = titleShown();
        pointerOnTitle = s.machine().pointerShown();  // it does nothing there
    });
    // The title is showing by now, so this ends the program from there and not from the game.
    s.key("CTRL-C");
    EXPECT_EQ(run(), Session::End::Returned);
    EXPECT_TRUE(inGame);
    EXPECT_TRUE(pointerInGame);
    EXPECT_TRUE(backOnTitle);
    EXPECT_FALSE(pointerOnTitle);
    EXPECT_EQ(s.mode(), 3);
}

TEST_F(MainFlowTest, MenuQuitReturnsToTheTitle) {
    bool backOnTitle = false, pointerOnTitle = true;
    // The seventh menu item sits on text row 8 (lines 98 to 111).
    toGame().mouse(50, 103, "right").wait(300).mouse(50, 103, "none").wait(SETTLE_MS);
    s.call([&](Session&) {
        backOnTitle = titleShown();
        pointerOnTitle = s.machine().pointerShown();
    });
    // The next game shows it again.
    bool pointerInNextGame = false;
    // Hiding the pointer on the title must not last: the game started from there has to show it
    // again.
    s.key("SPACE").wait(SETTLE_MS).call([&](Session&) { pointerInNextGame = s.machine().pointerShown(); });
    s.key("CTRL-C");
    EXPECT_EQ(run(), Session::End::Returned);
    EXPECT_TRUE(backOnTitle);
    EXPECT_FALSE(pointerOnTitle);
    EXPECT_TRUE(pointerInNextGame);
    EXPECT_EQ(s.mode(), 3);
}

TEST_F(MainFlowTest, AdapterIsChosenOnceAndTheGameNoticeOffersNoChoice) {
    bool noticeWithWait = false, noChoice = false, backInGame = false;
    // "e" chooses EGA on the first notice, SPACE starts a game from the title, and "*" brings the
    // notice up from within the game.
    s.key("e").wait(SETTLE_MS).key("SPACE").wait(SETTLE_MS).key("*").wait(SETTLE_MS);
    s.call([&](Session&) {
        noticeWithWait = noticeShown() && contains(16, "Hit SPACE to Continue.");
        // These are pieces of the two prompts that stand on rows 23 and 25 when the adapter can be
        // chosen.
        noChoice = !contains(23, "CGA,EGA,VGA") && !contains(25, "c,e,v");
    });
    // The row is copied while page two is up and compared after the run, when the screen shows
    // something else.
    std::string pageTwoPrompt;
    s.key("SPACE").wait(SETTLE_MS).key("SPACE").wait(SETTLE_MS);  // the notice, page one
    s.call([&](Session&) { pageTwoPrompt = s.row(25); });
    s.key("ESC").wait(500);        // page two: on to the form
    s.key("ESC").wait(SETTLE_MS);  // the form: back to the game
    s.call([&](Session&) { backInGame = s.mode() == 16 && !titleShown(); }).key("CTRL-C");
    EXPECT_EQ(run(), Session::End::Returned);
    EXPECT_TRUE(noticeWithWait);
    EXPECT_TRUE(noChoice);
    // From a game ESC does not leave the program; the prompt says what it does there.
    EXPECT_EQ(pageTwoPrompt.find("leave"), std::string::npos) << pageTwoPrompt;
    EXPECT_NE(pageTwoPrompt.find("ESC on the form returns to the game"), std::string::npos) << pageTwoPrompt;
    EXPECT_TRUE(backInGame);
    // The choice made by "e" must still hold after the second notice, which was left with SPACE,
    // the key for VGA when there is a choice.
    EXPECT_EQ(screen::videoState.videoType, screen::EGA);
}

TEST_F(MainFlowTest, MenuAboutShowsTheNoticeAndExitPages) {
    bool notice = false, backInGame = false;
    // The sixth menu item sits on text row 7 (lines 84 to 97).
    toGame().mouse(50, 89, "right").wait(300).mouse(50, 89, "none").wait(SETTLE_MS);
    s.call([&](Session&) { notice = noticeShown(); });
    // The three SPACEs pass the notice, page one and page two; the form comes next, and ESC on it
    // returns to the game.
    s.key("SPACE").wait(SETTLE_MS).key("SPACE").wait(SETTLE_MS).key("SPACE").wait(500);
    s.key("ESC").wait(SETTLE_MS);
    s.call([&](Session&) { backInGame = s.mode() == 16 && !titleShown(); }).key("CTRL-C");
    EXPECT_EQ(run(), Session::End::Returned);
    EXPECT_TRUE(notice);
    EXPECT_TRUE(backInGame);
}

}  // namespace
