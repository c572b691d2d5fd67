// The status panel right of the board.
#include "play/panel.h"

#include "engine/search.h"
#include "play/cursor.h"
#include "play/game.h"
#include "rules/board.h"
#include "screen/input.h"
#include "screen/text.h"
#include "screen/video.h"

namespace play {

namespace {
// Every mode text is 11 characters, so a shorter one covers a longer one.
const char* modeText() {
    // Tested first, so in a two-player game the variant's name does not appear.
    if (screen::playOptions.twoPlayer == 1) return "Two Player!";
    switch (rules::settings.variant) {
        case rules::Kamikazi:
            return "Kamikazi!  ";
        case rules::KingRace:
            return "King Race! ";
        default:
            return "           ";
    }
}
}  // namespace

// Writes the panel's fixed rows from the current options, position and cursor. Nothing is
// remembered between calls, so it has to run again after any of these change. It leaves the text
// colour at 14, and callers that want another must set it afterwards, as turnStarts does.
void showStatusPanel() {
    const int16_t column = screen::videoState.geometry.panelColumn;

    screen::setTextColour(11);
    screen::panelText("+   V I D O R   +", 1);
    screen::setTextColour(5);
    screen::panelText("(C) Rights: VIDOR", 3);

    screen::setTextColour(12);
    screen::panelText(modeText(), 14);

    screen::setTextColour(10);
    screen::setCursor(column, 15);
    screen::putStringNumber("IQ:", engine::gameSearch.IQ);
    // Covers the remains of a longer IQ value.
    screen::putString("    ");
    screen::setCursor(column, 16);
    screen::putStringLong("Level:", screen::playOptions.level);
    screen::putString(" (+/-)  ");
    screen::panelText("F1 for SHOW/PASS.", 22);
    screen::panelText("F10 for HELP.", 23);

    screen::setTextColour(15);
    screen::setCursor(column, 18);
    screen::putString(rules::gamePosition.sideToMove == rules::WHITE ? "WHITE move." : "BLACK move.");

    screen::setTextColour(14);
    screen::panelText("Cursor:", 20);
    screen::putCursorName(playState.cursorColumn, playState.cursorRow);
    // The number is 0 for a square that has none, such as a light one.
    const int16_t number = rules::geometry.squareNumber[cursorSquare()];
    if (number != 0) {
        screen::putChar('=');
        screen::putNumber(number);
        screen::putChar(' ');
    } else {
        // Four blanks erase an earlier "=12 " when the cursor moves to a square without a number.
        screen::putString("    ");
    }
}

}  // namespace play
