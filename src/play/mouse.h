// The mouse and the pull-down menu.
#pragma once
#include <cstdint>

namespace play {

// A left press acts once. The game loop picks a square with it; the move entry may still
// take the same press, dragged onto another square, as the destination. After that it does
// nothing more until a reading shows the button released.
enum class LeftPress : int16_t { Free, Picked, Spent };

struct MouseState {
    int16_t buttons = 0;
    int16_t x = 0;
    int16_t y = 0;
    LeftPress leftPress = LeftPress::Free;
};
extern MouseState mouseState;

extern const char MENU_ITEMS[];

void mouseReset();
void mouseShowPointer();
void mouseHidePointer();
void mouseRead();
int16_t mouseButtons();
void spendPress();  // a press held at the last reading acts no more
int16_t squareAtPixel(int16_t x, int16_t y);
void printMenuField(const char* text, char stop, int16_t width);
void drawMenu(int16_t width, int16_t count, const char* items);
int16_t runPullDownMenu(int16_t width, int16_t count, const char* items);

}  // namespace play
