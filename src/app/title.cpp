// The title and options screen: banner, introduction, live options line, tile border.
#include "app/title.h"

#include "app/info_pages.h"
#include "rules/board.h"
#include "rules/random.h"
#include "screen/draw.h"
#include "screen/input.h"
#include "screen/sound.h"
#include "screen/text.h"
#include "screen/video.h"

namespace app {

namespace {

// Runs the options screen as a polling loop that changes rules::settings directly, so a game
// started from here uses whatever the options line last showed. The screen is built once, then
// rebuilt only after the help pages; in between, single keys redraw the options line and clock
// ticks swap border tiles. The caller learns how the screen was left from inputState.lastKey:
// SPACE, ESC or Ctrl-C. The border tiles need sprite set 1, which has to be selected before any
// border drawing.
constexpr int16_t TITLE_COLUMNS = 26;
constexpr int16_t TITLE_ROWS = 19;
constexpr int16_t NO_PHASE = 99;  // no tick phase equals it, so the first pass animates

// Kept between visits to the title screen, so only the first visit, or one after resetTitleState,
// is sure to animate at once.
int32_t tickPhase = NO_PHASE;

// All three are eight characters wide, so a new label covers the old one and the fields after it
// stay in place.
const char* const VARIANT_LABELS[3] = {"Normal  ", "Kamikazi", "KingRace"};

void buildTitleScreen() {
    using namespace screen;
    wipeOut();
    prepareSprites(1);

    setCursor(25, 3);
    setTextColour(14);
    putString(TITLE_BANNER);

    setTextColour(10);
    putString(TITLE_INTRODUCTION);

    setTextColour(15);
    putString(TITLE_PROMPT);

    // Set last because showOptionsLine picks no colour itself and is called again from the key
    // loop.
    setTextColour(11);
    showOptionsLine();

    // After the texts, so the tiles cover any blanks written under them.
    drawTitleBorder();
    risingSweep();
    wipeIn();
}

}  // namespace

const char TITLE_BANNER[] =
    "     +    V I D O R    +\n"
    "\n"
    "               Copyright (C) 1991 VIDOR Software - All rights reserved.\n"
    "\n";

const char TITLE_INTRODUCTION[] =
    "         ZUVIK is a strong DRAUGHTS playing program, with many new\n"
    "       twists to the well known theme! There are HUNDREDS of variations\n"
    "       to choose from -  Hit F1 now for corner-shapes, or try hitting\n"
    "       F3/F4/F5/F6 to change board width/heights, or hit +/- for more\n"
    "       or less men per side. Also try F2 to select Kamikazi (suicide)\n"
    "       or King-Race (First to get a king wins) options.\n"
    "         For more HELP and rules, HIT THE F10 KEY NOW or during play.\n"
    "       When playing, move cursor with the numbers around '5' on the\n"
    "       keypad and hit RETURN to select your piece, and then select a\n"
    "       direction. You may also use your MOUSE!\n"
    "\n";

const char TITLE_PROMPT[] = "                       Hit SPACE to play, ESC to Exit.";

const char TITLE_CREDIT[] = "ZUVIK was dreamt up and coded by Ambrose Quillfeather.";

void showOptionsLine() {
    using namespace screen;
    const rules::GameSettings& s = rules::settings;
    setCursor(6, 22);
    // The blank gives way to the extra digit when a side reaches 10: 9 by 8 starts with it, 10 by
    // 8 does not, and the end of the line stays put.
    if (s.width < 10 && s.height < 10) putChar(' ');
    putStringNumber("Corn:", s.cornerShape);
    putString(" (F1) ");
    // The variant only ever cycles 0..2; anything else would be a fault elsewhere.
    int16_t v = s.variant;
    putString(v >= 0 && v < 3 ? VARIANT_LABELS[v] : VARIANT_LABELS[0]);
    putStringNumber(" (F2) Width:", s.width);
    putStringNumber(" (F3/F4) Up:", s.height);
    putStringNumber(" (F5/F6) Men:", s.menPerSide);
    // The two blanks at the end cover a character left over when the line gets shorter, as when
    // the men go from 10 to 9.
    putString(" (+/-)  ");
}

void drawTitleBorder() {
    using rules::nextRandom;
    using screen::drawSprite;
    for (int16_t column = 1; column <= TITLE_COLUMNS; ++column) {
        drawSprite(column, 1, int16_t(nextRandom() % 3));
        drawSprite(column, TITLE_ROWS, int16_t(nextRandom() % 3));
    }
    // Starts at row 1 again, so the four corners are drawn twice and keep the tile from this loop.
    for (int16_t row = 1; row <= TITLE_ROWS; ++row) {
        drawSprite(1, row, int16_t(nextRandom() % 3));
        drawSprite(TITLE_COLUMNS, row, int16_t(nextRandom() % 3));
    }
}

void animateTitleBorder() {
    using rules::nextRandom;
    // Column and row are both drawn at random although only one is used: the column for a pair at
    // top and bottom, the row for a pair at left and right.
    int16_t column = int16_t(nextRandom() % TITLE_COLUMNS + 1);
    int16_t row = int16_t(nextRandom() % TITLE_ROWS + 1);
    int16_t tile = int16_t(nextRandom() % 3);
    // Waiting for the retrace just before drawing keeps the change of tiles from flickering.
    screen::waitRetrace();
    if (nextRandom() & 1) {
        screen::drawSprite(column, 1, tile);
        screen::drawSprite(column, TITLE_ROWS, tile);
    } else {
        screen::drawSprite(1, row, tile);
        screen::drawSprite(TITLE_COLUMNS, row, tile);
    }
}

void runTitleScreen() {
    using namespace screen;
    rules::GameSettings& s = rules::settings;
    buildTitleScreen();
    for (;;) {
        // One pair of tiles changes for each new phase, so the speed follows the clock and not how
        // fast this loop runs.
        if (readTickBits(2) != tickPhase) {
            tickPhase = readTickBits(2);
            animateTitleBorder();
        }
        KeyCode key = pollKey();
        inputState.lastKey = key;
        if (key == common::keys::CTRL_C) return;  // Ctrl-C keeps the title set: the program ends next
        if (key == '!') {
            // Row 4 is the empty line under the banner's first line, so the credit overwrites no
            // other text.
            setCursor(18, 4);
            putString(TITLE_CREDIT);
        }
        if (key == common::keys::F2) s.variant = int16_t((s.variant + 1) % 3);
        if (key == common::keys::F1) s.cornerShape = int16_t((s.cornerShape + 1) & 1);
        // Both sides stay within 4 to 10. The size is changed before defaultMen is called, so the
        // men are reset with the new board in place.
        if (key == common::keys::F3 && s.width > 4) {
            --s.width;
            rules::defaultMen();
        }
        if (key == common::keys::F4 && s.width < 10) {
            ++s.width;
            rules::defaultMen();
        }
        // A typed "?" has F5's code, so it takes a row off too.
        if (key == common::keys::F5 && s.height > 4) {
            --s.height;
            rules::defaultMen();
        }
        if (key == common::keys::F6 && s.height < 10) {
            ++s.height;
            rules::defaultMen();
        }
        if (key == '-' && s.menPerSide > 1) --s.menPerSide;
        // The limit is a quarter of the squares, rounded down: 16 men on 8 by 8, but 6 on 5 by 5,
        // as 25 / 4 gives 6.
        if (key == '+' && s.width * s.height / 4 > s.menPerSide) ++s.menPerSide;
        if (key == common::keys::F10) {
            showHelpPages();
            // The help pages have replaced the whole picture and left sprite set 0 selected, so
            // everything is built anew.
            buildTitleScreen();
        }
        // A key of 0 means none was waiting; skipping it saves redrawing the line on every pass.
        if (key != 0) showOptionsLine();
        // Tested after the redraw; the caller tells the two keys apart by lastKey, and any key but
        // ESC or Ctrl-C there starts a game.
        if (key == common::keys::SPACE || key == common::keys::ESC) {
            prepareSprites(0);
            return;
        }
    }
}

void resetTitleState() {
    tickPhase = NO_PHASE;
}

}  // namespace app
