// The pull-down menu on the right mouse button.
#include <cstring>

#include "play/mouse.h"
#include "screen/draw.h"
#include "screen/input.h"
#include "screen/text.h"
#include "screen/video.h"

namespace play {

// Shows a menu in the top left corner while the right button is held and turns the chosen item
// into a key in inputState.lastKey. An item is its label followed by its key in brackets, and both
// the drawing and the key lookup walk this same text, so their order cannot differ. Pointer
// positions come from mouseState, which mouseButtons refreshes on each pass of the loop.
const char MENU_ITEMS[] =
    " Help Screen (F10)[D] Show Moves   (F1)[;] Computer Go  (F2)[g] Auto Play    (F3)[=]"
    " 2 Player Mode(F5)[?] About..       (*)[*] Q U I T     (ESC)[q]";

// Prints text up to stop or its end, padded with blanks to exactly width characters, so the row
// covers what was beneath it: "Ab[" at width 5 prints "Ab" and three blanks. Widths above 39 are
// cut to fit the buffer.
void printMenuField(const char* text, char stop, int16_t width) {
    constexpr int16_t MAX_FIELD = 39;
    if (width > MAX_FIELD) width = MAX_FIELD;
    char field[MAX_FIELD + 1];
    int16_t n = 0;
    while (n < width && text[n] != '\0' && text[n] != stop) {
        field[n] = text[n];
        ++n;
    }
    while (n < width) field[n++] = ' ';
    field[n] = '\0';
    screen::putString(field);
}

void drawMenu(int16_t width, int16_t count, const char* items) {
    screen::setCursor(2, 1);
    printMenuField("", '[', width);
    const char* item = items;
    for (int16_t i = 1; i <= count; ++i) {
        screen::setCursor(2, int16_t(i + 1));
        // This blank is the cell where moveMarker puts its star, hence the text gets width - 1.
        screen::putChar(' ');
        printMenuField(item, '[', int16_t(width - 1));
        int16_t close = screen::indexOfChar(item, ']');
        if (close < 0) return;  // an unfinished item list gets no bottom row and no frame
        item += close + 1;
    }
    screen::setCursor(2, int16_t(count + 2));
    printMenuField("", '[', width);

    // Items plus a blank row above and below: 7 items at 14 pixels make 9 * 14 = 126.
    const int16_t h = int16_t((count + 2) * screen::videoState.geometry.charHeight);
    screen::fillRect(0, 0, 1, h, 0xC0, 1);
    screen::fillRect(int16_t(width + 1), 0, 1, h, 0x03, 1);
    screen::fillRect(0, 0, int16_t(width + 2), 1, 0xFF, 1);
    screen::fillRect(0, h, int16_t(width + 2), 1, 0xFF, 1);
}

namespace {
// The key of the n-th item: the character after its "[", or 0 when the text has none.
char itemKey(const char* items, int16_t n) {
    const char* p = items;
    for (int16_t i = 1; i <= n; ++i) {
        // Each search starts after the previous bracket; for n = 2 in MENU_ITEMS the result is
        // ';'.
        p = std::strchr(p, '[');
        if (p == nullptr) return 0;
        ++p;
    }
    return *p;
}

// Row 0 means no item. Item n stands on text row n + 1, below the blank top row.
void moveMarker(int16_t& current, int16_t row) {
    mouseHidePointer();
    if (current != 0) {
        screen::setCursor(2, int16_t(current + 1));
        screen::putChar(' ');
    }
    current = row;
    if (current != 0) {
        screen::setCursor(2, int16_t(current + 1));
        screen::putChar('*');
    }
    mouseShowPointer();
}
}  // namespace

int16_t runPullDownMenu(int16_t width, int16_t count, const char* items) {
    int16_t current = 0;
    screen::setTextColour(10);
    const screen::TextCursor saved = screen::getCursor();
    mouseHidePointer();
    drawMenu(width, count, items);
    mouseShowPointer();
    screen::setTextColour(15);

    const int16_t ch = screen::videoState.geometry.charHeight;
    // Exactly 2 means the right button alone, so pressing the left one as well also ends the menu.
    while (mouseButtons() == 2) {
        int16_t row = int16_t(mouseState.y / ch);
        // Keeps row within 0 to count, which itemKey relies on: with 7 items of 14 pixels,
        // anything below y = 110 selects nothing.
        if (mouseState.x > width * 8 || mouseState.y > (count + 1) * ch - 2) row = 0;
        if (row != current) moveMarker(current, row);
    }
    mouseHidePointer();

    if (current != 0) {
        char key = itemKey(items, current);
        // The cast keeps a character above 127 from becoming a negative key.
        if (key != 0) screen::inputState.lastKey = static_cast<unsigned char>(key);
    }
    screen::setCursor(saved.column, saved.row);
    // Blanks the menu area, with one extra pixel row for the bottom frame line. What lay beneath
    // is not restored here, and the pointer stays hidden on return.
    screen::fillRect(0, 0, int16_t(width + 2), int16_t((count + 2) * ch + 1), 0, 0);
    return current;
}

}  // namespace play
