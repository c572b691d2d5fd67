// The exit pages: row colours, their keys and the order form's typing.
#include "app/exit_pages.h"

#include <string>
#include <vector>

#include "app_fixture.h"
#include "screen/input.h"

namespace {

using apptest::columns;
using apptest::SETTLE_MS;
using host::Session;

class ExitPagesTest : public apptest::AppTest {
protected:
    // Googletest builds a new fixture for each test, so each one starts with an empty script.
    Session s;
};

// Attribute of every row, checked at a few columns across it.
void expectRowColours(const Session& s, const std::vector<int>& yellow, const std::vector<int>& white) {
    for (int row = 1; row <= 25; ++row) {
        // A row named in neither list is expected in colour 2, so the callers list only the rows
        // in 14 and 15.
        int want = 2;
        for (int r : yellow) want = r == row ? 14 : want;
        for (int r : white) want = r == row ? 15 : want;
        for (int column : {1, 40, 80}) EXPECT_EQ(s.cellColour(column, row), want) << "row " << row;
    }
}

TEST_F(ExitPagesTest, PageOneLayoutAndOnlySpaceLeavesIt) {
    // Set inside the callback, so the test fails if the script never got that far and the checks
    // there were skipped.
    bool waited = false;
    // The script is laid out before the page is run. The three keys come ahead of the look at the
    // screen, so a page that left on one of them would not be there to be looked at.
    s.key("ESC").key("CTRL-C").key("RETURN").wait(SETTLE_MS).call([&](Session&) {
        waited = true;
        EXPECT_EQ(s.mode(), 3);
        expectRowColours(s, {1, 8, 13, 21}, {2, 9, 14, 25});
        for (int row = 1; row <= 23; ++row) EXPECT_FALSE(apptest::rowBlank(s, row)) << "row " << row;
        EXPECT_TRUE(apptest::rowBlank(s, 24));
        // Twenty spaces and the 22 characters of the prompt make the 42 compared.
        EXPECT_EQ(s.row(25).substr(0, 42), "                    Hit SPACE to Continue.");
        EXPECT_NE(s.row(23).find("VIDOR"), std::string::npos);
        for (int row : {8, 13, 21}) EXPECT_NE(s.row(row).find('$'), std::string::npos) << "row " << row;
    });
    s.key("SPACE");
    EXPECT_EQ(s.run([] { app::showAdvertPageOne(0); }), Session::End::Returned);
    EXPECT_TRUE(waited);
}

// With the no-wait flag a page returns once drawn (page two with 0), its prompt row empty.
TEST_F(ExitPagesTest, PagesWithoutWaitReturnAfterDrawing) {
    const struct {
        const char* what;
        int16_t (*show)();
        int lastRow;  // the page's last line of text
    } cases[] = {
        {"page one",
         [] {
             // Page one returns nothing; the 0 lets both pages share one function type and one
             // check of the result.
             app::showAdvertPageOne(1);
             return int16_t(0);
         },
         23},
        {"page two", [] { return app::showAdvertPageTwo(1); }, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture resets the program once for the whole test, so each case has to do it again
        // and take a session of its own.
        app::resetProgramState();
        Session session;
        // Starts at a value neither case expects, so the 0 must come from the call.
        int16_t result = -1;
        EXPECT_EQ(session.run([&] { result = c.show(); }), Session::End::Returned);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(session.mode(), 3);
        EXPECT_FALSE(apptest::rowBlank(session, 1));
        EXPECT_FALSE(apptest::rowBlank(session, c.lastRow));
        EXPECT_TRUE(apptest::rowBlank(session, 25));
    }
}

TEST_F(ExitPagesTest, PageTwoLayoutAndItsKeys) {
    struct Case {
        std::vector<std::string> keys;
        int16_t result;
        int16_t lastKey;
    };
    // ESC gives 1 and SPACE gives 0; the key that left the page must also be the last one
    // recorded.
    const std::vector<Case> cases = {
        {{"ESC"}, 1, 27},
        {{"SPACE"}, 0, 32},
        {{"RETURN", "CTRL-C", "x", "ESC"}, 1, 27},  // other keys are discarded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.back());
        app::resetProgramState();
        Session session;
        session.wait(SETTLE_MS).call([&](Session&) {
            expectRowColours(session, {8, 13, 22}, {1, 9, 14, 25});
            for (int row = 1; row <= 24; ++row) EXPECT_FALSE(apptest::rowBlank(session, row)) << row;
            EXPECT_NE(session.row(25).find("ESC"), std::string::npos);
            EXPECT_NE(session.row(25).find("SPACE"), std::string::npos);
            EXPECT_NE(session.row(24).find("VIDOR"), std::string::npos);
        });
        // Queued after the look at the page, so the layout is checked before a key can leave it.
        for (const std::string& k : c.keys) session.key(k);
        int16_t result = -1;
        EXPECT_EQ(session.run([&] { result = app::showAdvertPageTwo(0); }), Session::End::Returned);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(screen::inputState.lastKey, c.lastKey);
    }
}

TEST_F(ExitPagesTest, FormLayoutTypingReturnAndBackspace) {
    s.wait(200).call([&](Session&) {
        for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.cellColour(40, row), 14) << row;
        for (int row = 1; row <= 9; ++row) EXPECT_FALSE(apptest::rowBlank(s, row)) << row;
        // The rows left free for typing: the first typed line appears on row 10, the next on row
        // 11.
        for (int row = 10; row <= 17; ++row) EXPECT_TRUE(apptest::rowBlank(s, row)) << row;
        for (int row : {18, 19, 22, 23, 24, 25}) EXPECT_FALSE(apptest::rowBlank(s, row)) << row;
        EXPECT_NE(s.text().find("VIDOR"), std::string::npos);
    });
    // Two backspaces cut "Jo Smiht" to "Jo Smi", and "th" makes it "Jo Smith"; RETURN then moves
    // to row 11.
    s.type("Jo Smiht").key("BACKSPACE", 2).type("th").key("RETURN").type("1 Elm Row");
    s.key("F1").key("UP").wait(200).call([&](Session&) {
        EXPECT_EQ(apptest::trimRight(s.row(10)), "Jo Smith");
        // An extended key writes its scan code: F1 is ";", Up is "H".
        EXPECT_EQ(apptest::trimRight(s.row(11)), "1 Elm Row;H");
    });
    s.key("ESC");
    int16_t result = -1;
    EXPECT_EQ(s.run([&] { result = app::runOrderForm(); }), Session::End::Returned);
    // ESC leaves the form with 0, where "!" leaves it with 1.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(screen::inputState.lastKey, 27);
}

TEST_F(ExitPagesTest, BangReturnsAtOnceWithoutShowingIt) {
    s.type("Kim").type("!");
    int16_t result = -1;
    EXPECT_EQ(s.run([&] { result = app::runOrderForm(); }), Session::End::Returned);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(screen::inputState.lastKey, '!');
    // The "!" ends the form without being written, so only the name stands on the row.
    EXPECT_EQ(apptest::trimRight(s.row(10)), "Kim");
}

TEST_F(ExitPagesTest, TypingPastTheLastRowScrollsTheScreen) {
    std::string firstRow, secondRow;
    s.wait(200).call([&](Session&) {
        firstRow = s.row(1);
        secondRow = s.row(2);
    });
    // Fifteen RETURNs go from row 10 to row 25, where the word is typed. The next RETURN has no
    // row left, so the screen moves up by one: the word lands on row 24 and the old row 2 on row
    // 1.
    s.key("RETURN", 15).type("overflow");  // rows 10 to 25, then one more line
    s.key("RETURN").wait(200).call([&](Session&) {
        EXPECT_EQ(s.row(1), secondRow);
        // If the first two rows were alike, the check above would pass without any scrolling; this
        // one rules that out.
        EXPECT_NE(s.row(1), firstRow);
        // The ninth character is a space, so nothing else runs on from the word.
        EXPECT_EQ(s.row(24).substr(0, 9), "overflow ");
        EXPECT_TRUE(apptest::rowBlank(s, 25));
    });
    s.key("ESC");
    EXPECT_EQ(s.run([] { app::runOrderForm(); }), Session::End::Returned);
}

}  // namespace
