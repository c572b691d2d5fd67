// The three help pages on the graphics screen, framed by the title tiles.
#include "app/info_pages.h"
#include "app/title.h"
#include "screen/draw.h"
#include "screen/text.h"
#include "screen/video.h"

namespace app {

namespace {

// Shows three pages of text one after another, moving on at SPACE. A single loop does what the
// pages have in common, the wipes, the start position, the tile border and the prompt, while a
// small writer for each page supplies only its colours and text. Sprite set 1 is selected for the
// length of the help and set 0 at the end, so a caller that was showing tiles has to select them
// again, as the title screen does by rebuilding itself.
const char RULES_PAGE[] =
    "        DRAUGHTS is traditionally played on the BLACK squares of an 8 by 8\n"
    "      chess board - ZUVIK can re-size the board, but for clarity let us\n"
    "      discuss the 8 by 8 game. The squares are numbered from 1 (bott right)\n"
    "      to 32 (top left), with black men on squares 1-12 and white on squares\n"
    "      21-32. Men move diagonally forward onto empty squares, or jump over\n"
    "      and capture an opponent if there's a clear space behind it. One VERY\n"
    "      important rule - IF YOU CAN JUMP, YOU MUST! If, after jumping, the\n"
    "      same piece can jump again, IT MUST! One exception to this rule - when\n"
    "      a man reaches the KING-ROW (the 8th), and is made into a KING, it\n"
    "      may NOT make any futher jumps - until the next move! When a man\n"
    "      becomes a KING, it can move in all 4 diagonal directions. When one\n"
    "      side has no legal moves left, that side loses the game!\n"
    "        HINTS - Do not push your pieces too far forward too early, they\n"
    "      may become vulnerable. Try to keep sound back-defences, to prevent\n"
    "      your opponent getting kings. Watch out for traps - remember IF YOU\n"
    "      CAN JUMP - YOU MUST! If you set response time to zero, you get a\n"
    "      beginners play-level.\n";

const char CONTROLS_PAGE[] =
    "        When playing, move your cursor by using the numbers around the\n"
    "      '5' on the numeric keypad and hit RETURN to select piece. If that\n"
    "      piece can move in more than one direction, you will then need to\n"
    "      select a direction key (1,3,7,9) - ie. 7 moves up-left. If you have\n"
    "      a MOUSE you can simply click the left button on source and\n"
    "      destination squares. To abort the computers thinking, hit the ESC\n"
    "      key ONCE - you may have to wait a bit before the cursor appears.\n"
    "        Mouse users can also access pull-down menus by using the RIGHT\n"
    "      button, and then selecting the desired function.\n";

const char SUMMARY_HEADING[] = "                    +     C O M M A N D   S U M M A R Y     +\n\n";

const char SUMMARY_LINES[] =
    "       ESC - Abort back to main menu.\n"
    "       -,+ - Alter average response time in seconds. (Zero for EASYMODE)\n"
    "       F1  - Show moves, ie. all of your movable pieces.\n"
    "       F2  - Make me take your go.\n"
    "       F3  - Auto-play. (Hit ESC to end)\n"
    "       F5  - Toggle TWO-PLAYER/SET-UP mode, Enter moves without comp reply.\n"
    "       F6  - Toggle new colours for MONO VGA.\n"
    "       F7  - Toggle SOUND off and on.\n"
    "       F9  - Hide/Show flashing CURSOR (for MOUSE users).\n"
    "        u  - Undo a move - do this TWICE to get back to your last move.\n";

void writeRules() {
    screen::setTextColour(14);
    screen::putString(RULES_PAGE);
}

void writeControls() {
    screen::setTextColour(14);
    screen::putString(CONTROLS_PAGE);
}

// The heading goes on row 3 and its two line ends leave row 4 blank, so the ten command lines fill
// rows 5 to 14.
void writeSummary() {
    screen::setTextColour(15);
    screen::putString(SUMMARY_HEADING);
    screen::setTextColour(10);
    screen::putString(SUMMARY_LINES);
}

}  // namespace

void showHelpPages() {
    using namespace screen;
    // The order of this table is the order of the pages. The loop's limit of 3 is written
    // separately, so a further page means changing both.
    void (*const pages[3])() = {writeRules, writeControls, writeSummary};
    for (int page = 0; page < 3; ++page) {
        wipeOut();
        // Needed before the first border is drawn; the later pages go on using the same set.
        if (page == 0) prepareSprites(1);
        // The rules are the longest page: 17 lines from row 3 end on row 19, which keeps them
        // clear of the prompt on row 22.
        setCursor(1, 3);
        pages[page]();
        drawTitleBorder();
        // The writers leave colour 14 or 10 behind and waitSpaceToContinue sets none, so this
        // gives the prompt the same colour on all pages.
        setTextColour(15);
        // Places the prompt that waitSpaceToContinue writes after the wipe. Starting at column 6
        // keeps its leading blanks away from the tiles on the left.
        setCursor(6, 22);
        wipeIn();
        waitSpaceToContinue();
    }
    // The title screen also selects set 0 before it hands over to play, so help opened during a
    // game goes back to the set used there.
    prepareSprites(0);
}

}  // namespace app
