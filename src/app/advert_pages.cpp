// The two advert pages shown on the way out: VIDOR's program packs and their prices.
#include "app/exit_pages.h"
#include "app/info_pages.h"
#include "screen/input.h"
#include "screen/sound.h"
#include "screen/text.h"
#include "screen/video.h"

namespace app {

namespace {

// Writes each advert as one block of text over rows that have been coloured beforehand, then
// returns at once or waits for a key. Both pages go the same way: a green fill, yellow and white
// rows painted over it, the text, and last a prompt on row 25. The row numbers are tied by hand to
// the lines of the page texts, so adding or removing a line of text means moving the rows too.
// Page two also tells its caller which key was hit: 1 for ESC, 0 for SPACE.
constexpr int16_t GREEN = 2;
constexpr int16_t YELLOW = 14;
constexpr int16_t WHITE = 15;

// 23 lines: heading, then three packs of title (white), descriptions (green) and price
// (yellow), then postage and our address.
const char PAGE_ONE[] =
    "   Treat yourself to a VIDOR program pack - fresh disks, posted the same week!\n"
    "  BOARD GAMES PACK  (5 programs)                       includes the NEW ZUVIK\n"
    "    ZUVIK PLUS - the updated draughts program, with its opening library, a\n"
    "       printed booklet of problems and boards up to 12 by 12.\n"
    "    HALMA HALL - star-board jumping game for one to four players.\n"
    "    FOXHOUND - hunt the fox across the board before it breaks through.\n"
    "    MILL STONES - nine men's morris with three levels of play and tutorials.\n"
    "                             Only $19.95 the pack\n"
    "  CARD TABLE PACK  (4 programs)\n"
    "    PATIENCE PARLOUR - twelve solitaire games, with undo and statistics.\n"
    "    CRIBBAGE CORNER - pegs, pairs and runs against a crafty opponent.\n"
    "    HEARTS & SPADES - the trick-taking classics for one player and three AIs.\n"
    "                             Only $14.95 the pack\n"
    "  HOME DESK PACK  (6 programs)\n"
    "    LEDGERLITE - a simple home accounts book with monthly summaries.\n"
    "    ADDRESSER - name and address file that prints labels and envelopes.\n"
    "    DAYPLANNER - diary, birthdays and reminders at start-up.\n"
    "    RECIPE BOX - file, scale and print your favourite recipes.\n"
    "    LOAN-CALC - repayments, interest and savings tables at a keystroke.\n"
    "    TYPE-TUTOR - learn to touch-type in twenty short lessons.\n"
    "                             Only $24.95 the pack\n"
    "  Postage and packing: add $2.50 per order ($6.00 for orders from abroad).\n"
    "  Send to: VIDOR SOFTWARE, Box 1991, 7 Kestrel Yard, Marrowby Vale, MV3 9QX.\n";

// 24 lines: three sections, then postage and our address; the prompt goes on row 25.
const char PAGE_TWO[] =
    "  STRATEGY GAMES PACK  (NEW! 4 programs)\n"
    "    CONQUEST ISLES - build fleets and forts and take the archipelago.\n"
    "    CASTLE SIEGE - plan your walls and towers, then hold out for 40 days.\n"
    "    RAILHEAD - lay track, run trains and keep your shareholders happy.\n"
    "    HEX-WAR - a quick wargame on a hexagon map with hidden movement.\n"
    "       All four run on CGA, EGA or VGA, with mouse or keyboard control,\n"
    "       and every game saves your position so you can carry on tomorrow.\n"
    "                             Only $22.95 the pack\n"
    "  WORDWEAVER  (word-puzzle maker)\n"
    "    Makes crosswords, word-searches and anagram puzzles from your own lists,\n"
    "    ready to print for schools, clubs and party games. 20,000 word list.\n"
    "    Prints the answer sheets too, and runs on any PC with 256K of memory.\n"
    "                             Only $12.95\n"
    "  DISK TOOLS PACK  (7 utilities)\n"
    "    DIRMASTER - move, copy and tag files from one clear full-screen list.\n"
    "    UNERASE - bring back the file you deleted a moment ago.\n"
    "    DISKMAP - shows how full each disk is, and what fills it.\n"
    "    SCREENSAVE - blanks your monitor after a quiet spell.\n"
    "    FINDIT - searches every folder for a file name or a phrase.\n"
    "    MENUMAKER - your own start-up menu of programs, in colour.\n"
    "    KEYMACRO - store long phrases and replay them with one key.\n"
    "                             Only $17.95 the pack\n"
    "  Postage and packing: add $2.50 per order ($6.00 for orders from abroad).\n"
    "  Send to: VIDOR SOFTWARE, Box 1991, 7 Kestrel Yard, Marrowby Vale, MV3 9QX.\n";

// From the title ESC ends the program; from a game both keys lead on to the order form.
const char PAGE_TWO_PROMPT[] = "          Hit SPACE to fill in the order form, or ESC to leave ZUVIK.";
const char PAGE_TWO_PROMPT_IN_GAME[] =
    "    Hit SPACE or ESC for the order form; ESC on the form returns to the game.";

// The list arrives as a bare pointer, so count has to be kept equal to its length by hand: 3 for
// page two's yellow rows, 4 for the other lists.
void colourRows(const int16_t* rows, int count, int16_t colour) {
    for (int i = 0; i < count; ++i) screen::fillTextAttributes(colour, rows[i]);
}

}  // namespace

void showAdvertPageOne(int16_t noWait) {
    using namespace screen;
    // Row 0 stands for the whole screen here. This fill has to come first, or it would turn the
    // yellow and white rows green again.
    fillTextAttributes(GREEN, 0);
    // Row 1 is the heading; rows 8, 13 and 21 are the price lines that close the three packs.
    static const int16_t yellowRows[] = {1, 8, 13, 21};
    static const int16_t whiteRows[] = {2, 9, 14, 25};
    colourRows(yellowRows, 4, YELLOW);
    colourRows(whiteRows, 4, WHITE);
    putString(PAGE_ONE);
    if (noWait != 0) return;
    // The 23 line ends of the text leave the cursor on row 24, and waitSpaceToContinue writes its
    // prompt wherever the cursor stands, so it is moved to the white row 25 first.
    setCursor(1, 25);
    waitSpaceToContinue();
}

namespace {
int16_t showPageTwo(int16_t noWait, const char* prompt) {
    using namespace screen;
    fillTextAttributes(GREEN, 0);
    // This page has no heading, so row 1 is a pack title in the white list and yellow is left for
    // the three prices.
    static const int16_t yellowRows[] = {8, 13, 22};
    static const int16_t whiteRows[] = {1, 9, 14, 25};
    colourRows(yellowRows, 3, YELLOW);
    colourRows(whiteRows, 4, WHITE);
    putString(PAGE_TWO);
    // Only 1 skips the wait here, while page one skips it for any nonzero value. The result is
    // then the same 0 that SPACE gives.
    if (noWait == 1) return 0;
    randomTones();
    // No cursor move is needed: the text has 24 line ends, so the cursor is already at the start
    // of row 25. The prompt has no line end of its own, which would scroll the page.
    putString(prompt);
    for (;;) {
        KeyCode key = pollKey();
        // Stored on each poll, so lastKey ends as the ESC or SPACE that closed the page; other
        // keys are read and dropped.
        inputState.lastKey = key;
        if (key == common::keys::ESC) return 1;
        if (key == common::keys::SPACE) return 0;
    }
}
}  // namespace

int16_t showAdvertPageTwo(int16_t noWait) {
    return showPageTwo(noWait, PAGE_TWO_PROMPT);
}

// ESC and SPACE still give 1 and 0, so the caller has to go on to the order form for both results
// to keep what this prompt says.
int16_t showAdvertPageTwoInGame(int16_t noWait) {
    return showPageTwo(noWait, PAGE_TWO_PROMPT_IN_GAME);
}

}  // namespace app
