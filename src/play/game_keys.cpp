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

int16_t cursorColumn = 0;
int16_t cursorRow = 0;
int32_t flashPhase = 0;

InfoScreens infoScreens;

// The info screens are wiring done once by the layer above, not game state, so they stay.
void resetPlayState() {
    cursorColumn = 0;
    cursorRow = 0;
    flashPhase = 0;
    mouseState = MouseState{};
    leftPress = LeftPress::Free;
}

}  // namespace play
