// The three help pages, from the title screen and from a game.
#include <string>
#include <vector>

#include "app/info_pages.h"
#include "app/title.h"
#include "app_fixture.h"
#include "play/game.h"
#include "screen/draw.h"
#include "screen/video.h"

namespace {

using apptest::columns;
using apptest::SETTLE_MS;
using host::Session;

class HelpTest : public apptest::AppTest {
protected:
    Session s;
};

// Columns 5 to 76 of a page line: the title tiles cover the columns outside them.
std::string inner(const std::string& line) {
    // The padding keeps the cut in range for short lines. Index 4 is column 5, and 72 characters
    // reach column 76.
    return (line + std::string(80, ' ')).substr(4, 72);
}

// The text of each row is compared over columns 5 to 76, but its colour at one cell only.
void expectLines(const Session& s, int firstRow, const std::vector<std::string>& lines, int colour) {
    for (size_t i = 0; i < lines.size(); ++i) {
        int row = firstRow + int(i);
        EXPECT_EQ(columns(s, row, 5, 76), inner(lines[i])) << "row " << row;
        // The colour is read at the first character that is not a space. The search counts from 0
        // and the screen from 1, so eight leading spaces give index 8 and column 9. Each line
        // passed in therefore needs some text.
        size_t first = lines[i].find_first_not_of(' ');
        EXPECT_EQ(s.cellColour(int(first) + 1, row), colour) << "row " << row;
    }
}

const std::vector<std::string> RULES_START = {
    "        DRAUGHTS is traditionally played on the BLACK squares of an 8 by 8",
    "      chess board - ZUVIK can re-size the board, but for clarity let us",
};
// Kept apart from the opening lines because it is checked on row 19; the rows between are not
// compared.
const std::string RULES_LAST = "      beginners play-level.";
const std::vector<std::string> CONTROLS = {
    "        When playing, move your cursor by using the numbers around the",
    "      '5' on the numeric keypad and hit RETURN to select piece. If that",
    "      piece can move in more than one direction, you will then need to",
    "      select a direction key (1,3,7,9) - ie. 7 moves up-left. If you have",
    "      a MOUSE you can simply click the left button on source and",
    "      destination squares. To abort the computers thinking, hit the ESC",
    "      key ONCE - you may have to wait a bit before the cursor appears.",
    "        Mouse users can also access pull-down menus by using the RIGHT",
    "      button, and then selecting the desired function.",
};
const std::vector<std::string> SUMMARY = {
    "       ESC - Abort back to main menu.",
    "       -,+ - Alter average response time in seconds. (Zero for EASYMODE)",
    "       F1  - Show moves, ie. all of your movable pieces.",
    "       F2  - Make me take your go.",
    "       F3  - Auto-play. (Hit ESC to end)",
    "       F5  - Toggle TWO-PLAYER/SET-UP mode, Enter moves without comp reply.",
    "       F6  - Toggle new colours for MONO VGA.",
    "       F7  - Toggle SOUND off and on.",
    "       F9  - Hide/Show flashing CURSOR (for MOUSE users).",
    "        u  - Undo a move - do this TWICE to get back to your last move.",
};

// The prompt has 22 characters, which fill columns 26 to 47 exactly.
void expectWaitLine(const Session& s) {
    EXPECT_EQ(columns(s, 22, 26, 47), "Hit SPACE to Continue.");
    EXPECT_EQ(s.cellColour(26, 22), 15);
}

TEST_F(HelpTest, ThreePagesInTheirColoursEachLeftOnlyBySpace) {
    // Counts the callbacks that ran, so a page that never came up cannot pass unnoticed.
    int pagesSeen = 0;
    s.wait(SETTLE_MS).call([&](Session&) {
        ++pagesSeen;
        expectLines(s, 3, RULES_START, 14);
        expectLines(s, 19, {RULES_LAST}, 14);
        expectWaitLine(s);
    });
    // None of these three keys may turn the page, so the same opening lines are expected again.
    s.key("ESC").key("CTRL-C").key("RETURN").wait(SETTLE_MS).call([&](Session&) {
        // Still the first page.
        expectLines(s, 3, RULES_START, 14);
    });
    s.key("SPACE").wait(SETTLE_MS).call([&](Session&) {
        ++pagesSeen;
        expectLines(s, 3, CONTROLS, 14);
        // The nine control lines fill rows 3 to 11, so row 12 is the first that must be empty.
        EXPECT_EQ(columns(s, 12, 5, 76), std::string(72, ' '));
        expectWaitLine(s);
    });
    s.key("SPACE").wait(SETTLE_MS).call([&](Session&) {
        ++pagesSeen;
        // The heading has a colour of its own, 15, and an empty row under it; the ten lines of the
        // summary then fill rows 5 to 14 in colour 10.
        expectLines(s, 3, {"                    +     C O M M A N D   S U M M A R Y     +"}, 15);
        EXPECT_EQ(columns(s, 4, 5, 76), std::string(72, ' '));
        expectLines(s, 5, SUMMARY, 10);
        // The summary ends after its ten lines.
        for (int row = 15; row <= 21; ++row) EXPECT_EQ(columns(s, row, 5, 76), std::string(72, ' ')) << row;
        expectWaitLine(s);
    });
    s.key("SPACE");
    EXPECT_EQ(s.run([] {
        // The pages are run here without the program's start-up, so the graphics screen has to be
        // put up first.
        apptest::graphicsFor(screen::VGA);
        app::showHelpPages();
    }),
              Session::End::Returned);
    EXPECT_EQ(pagesSeen, 3);
    EXPECT_EQ(screen::videoState.geometry.cellWidth, 7);  // the game set again
}

TEST_F(HelpTest, F10OnTheTitleReturnsToAFreshTitle) {
    // A typed capital D has F10's code and opens the help too.
    for (const char* helpKey : {"F10", "D"}) {
        SCOPED_TRACE(helpKey);
        app::resetProgramState();
        Session session;
        bool help = false, title = false;
        session.wait(SETTLE_MS).type("!");
        // Tells a key name from a single character: "F10" has a second character, while in "D" the
        // terminating zero stands there and the letter is typed.
        if (helpKey[1]) {
            session.key(helpKey);
        } else {
            session.type(helpKey);
        }
        // Columns 9 to 40 hold the 32 characters that follow the eight leading spaces of the first
        // rules line.
        session.wait(SETTLE_MS).call(
            [&](Session&) { help = columns(session, 3, 9, 40) == "DRAUGHTS is traditionally played"; });
        // One SPACE for each of the three pages, after which the title must be back with its
        // prompt in columns 24 to 54.
        session.key("SPACE", 3).wait(SETTLE_MS).call([&](Session&) {
            title = columns(session, 18, 24, 54) == "Hit SPACE to play, ESC to Exit.";
            // The credit went with the old screen.
            EXPECT_EQ(columns(session, 4, 5, 76), std::string(72, ' '));
        });
        // The title is waiting again, and this SPACE leaves it so that the run can return.
        session.key("SPACE");
        EXPECT_EQ(session.run([] {
            apptest::graphicsFor(screen::EGA);
            app::runTitleScreen();
        }),
                  Session::End::Returned);
        EXPECT_TRUE(help);
        EXPECT_TRUE(title);
    }
}

// The three pages are left by three SPACEs and the game goes on, so one pixel of the board is
// enough to tell that it was drawn again. CTRL-C then ends the game and lets the run return.
TEST_F(HelpTest, F10InAGameShowsThePagesAndRebuildsTheBoard) {
    bool help = false, board = false;
    s.wait(SETTLE_MS).key("F10").wait(SETTLE_MS);
    s.call([&](Session&) { help = columns(s, 3, 9, 40) == "DRAUGHTS is traditionally played"; });
    s.key("SPACE", 3).wait(SETTLE_MS).call([&](Session&) {
        // The top-left board cell is an unplayed square again (solid colour 8 on EGA).
        board = s.pixel(30, 20) == 8;
    });
    s.key("CTRL-C");
    EXPECT_EQ(s.run([] {
        // The game is started without the title, so the screen and then the sprites are prepared
        // by hand before it.
        apptest::graphicsFor(screen::EGA);
        screen::prepareSprites(0);
        play::runGame();
    }),
              Session::End::Returned);
    EXPECT_TRUE(help);
    EXPECT_TRUE(board);
}

}  // namespace
