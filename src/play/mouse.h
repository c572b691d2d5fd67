// The mouse and the pull-down menu.
#pragma once
#include <cstdint>

namespace play {

struct MouseState {
    int16_t buttons = 0;
    int16_t x = 0;
    int16_t y = 0;
};
extern MouseState mouseState;

extern const char MENU_ITEMS[];

void mouseReset();
void mouseShowPointer();
void mouseHidePointer();
void mouseRead();
int16_t mouseButtons();
int16_t squareAtPixel(int16_t x, int16_t y);
void printMenuField(const char* text, char stop, int16_t width);
void drawMenu(int16_t width, int16_t count, const char* items);
int16_t runPullDownMenu(int16_t width, int16_t count, const char* items);

}  // namespace play
