// The board cursor, the command-key table and the play layer's reset.
#include "common/keys.h"
#include "play/game.h"
#include "play/mouse.h"
#include "play/move_entry.h"

namespace play {

// Positions 0-7 are the digits of the eight directions, 8-15 the scan codes of the
// cursor block for the same directions; the rest end the wait.
constexpr char COMMAND_KEYS[] = "12346789OPQKMGHI!$^%*dgaip+-wbWBekx&corusl;<=>?@ACD\r";
constexpr char DIRECTION_KEYS[] = "12346789OPQKMGHI";

// The cursor block's scan codes, in the digits' order of directions.
static_assert(DIRECTION_KEYS[8] == common::keys::END && DIRECTION_KEYS[9] == common::keys::DOWN &&
              DIRECTION_KEYS[10] == common::keys::PAGE_DOWN && DIRECTION_KEYS[11] == common::keys::LEFT &&
              DIRECTION_KEYS[12] == common::keys::RIGHT && DIRECTION_KEYS[13] == common::keys::HOME &&
              DIRECTION_KEYS[14] == common::keys::UP && DIRECTION_KEYS[15] == common::keys::PAGE_UP);
// The function keys among the commands, F8 not being one of them.
static_assert(COMMAND_KEYS[42] == common::keys::F1 && COMMAND_KEYS[47] == common::keys::F6 &&
              COMMAND_KEYS[48] == common::keys::F7 && COMMAND_KEYS[49] == common::keys::F9 &&
              COMMAND_KEYS[50] == common::keys::F10 && COMMAND_KEYS[51] == common::keys::RETURN);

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
