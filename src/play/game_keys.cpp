// The board cursor, the command-key table and the play layer's reset.
#include "play/game.h"
#include "play/mouse.h"
#include "play/move_entry.h"

namespace play {

// Positions 0-7 are the digits of the eight directions, 8-15 the scan codes of the
// cursor block for the same directions; the rest end the wait.
const char COMMAND_KEYS[] = "12346789OPQKMGHI!$^%*dgaip+-wbWBekx&corusl;<=>?@ACD\r";
const char DIRECTION_KEYS[] = "12346789OPQKMGHI";

const int16_t CURSOR_DX[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
const int16_t CURSOR_DY[8] = {1, 1, 1, 0, 0, -1, -1, -1};

PlayState playState;

namespace {
InfoScreens noInfoScreens;
InfoScreens* installedInfoScreens = &noInfoScreens;
}  // namespace

InfoScreens& infoScreens() {
    return *installedInfoScreens;
}

void installInfoScreens(InfoScreens& screens) {
    installedInfoScreens = &screens;
}

void resetPlayState() {
    playState = PlayState{};
    mouseState = MouseState{};
    installedInfoScreens = &noInfoScreens;
}

}  // namespace play
