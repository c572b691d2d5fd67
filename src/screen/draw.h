// Board and piece drawing: sprites, rectangles, the palette and the board.
#pragma once
#include <cstdint>

namespace screen {

constexpr int16_t DRAW_FROM_BOARD = -1;
constexpr int16_t DRAW_OFF_BOARD = 6;
constexpr int16_t DRAW_CURSOR = 7;

extern const uint8_t paletteTable[32];
// The sprites of the pieces, prepared for the current video mode.
struct SpriteState {
    uint8_t spriteSet[7 * 1148] = {};
};
extern SpriteState spriteState;

void prepareSprites(int16_t titleSet);
void setPaletteRegister(int16_t reg, int16_t value);
void loadPalette();
void blitBitmap(int16_t xBytes, int16_t yLine, int16_t widthBytes, int16_t heightLines,
                const uint8_t* picture);
void fillRect(int16_t xBytes, int16_t yLine, int16_t widthBytes, int16_t heightLines, uint8_t pattern,
              uint16_t colourControl);
void drawSprite(int16_t column, int16_t row, int16_t slot);
void drawCell(int16_t column, int16_t row, int16_t code);
void drawSquare(int16_t column, int16_t row, int16_t code);
void drawSquareAt(int16_t square, int16_t code);
void redrawBoard();
void redrawBoardArea(int16_t xBytes, int16_t textRows);
}  // namespace screen
