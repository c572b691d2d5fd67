// The mouse driver calls and the square under a pixel.
#include "play/mouse.h"

#include "rules/board.h"
#include "screen/input.h"
#include "screen/services.h"
#include "screen/video.h"

namespace play {

MouseState mouseState;

namespace {
screen::RegisterBlock callDriver(uint16_t function) {
    screen::serviceState.regs.ax = function;
    screen::mouseDriver();
    return screen::serviceState.answer;
}
}  // namespace

void mouseReset() {
    callDriver(0);
}

void mouseShowPointer() {
    if (screen::playOptions.mouseUse == 1) callDriver(1);
}

void mouseHidePointer() {
    if (screen::playOptions.mouseUse == 1) callDriver(2);
}

void mouseRead() {
    const screen::RegisterBlock answer = callDriver(3);
    mouseState.buttons = int16_t(answer.bx);
    mouseState.x = int16_t(answer.cx);
    mouseState.y = int16_t(answer.dx);
    if ((mouseState.buttons & 1) == 0) mouseState.leftPress = LeftPress::Free;
}

int16_t mouseButtons() {
    mouseState.buttons = 0;
    if (screen::playOptions.mouseUse == 1) mouseRead();
    return mouseState.buttons;
}

void spendPress() {
    if ((mouseState.buttons & 1) != 0) mouseState.leftPress = LeftPress::Spent;
}

int16_t squareAtPixel(int16_t x, int16_t y) {
    const screen::ScreenGeometry& g = screen::videoState.geometry;
    // Signed division truncates toward zero, so a point just left of or above the
    // board still counts as column or row 1.
    int16_t column = int16_t((x - 8 * g.originX) / (8 * g.cellWidth) + 1);
    int16_t row = int16_t((y - g.originY) / g.cellHeight + 1);
    if (column < 1 || column > rules::settings.width || row < 1 || row > rules::settings.height) return 0;
    return int16_t(row * rules::settings.stride + column);
}

}  // namespace play
