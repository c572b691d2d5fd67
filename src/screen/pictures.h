// The picture tables: game pieces, squares, the cursor and the title tiles, for the
// planar 16-colour adapters and for the two-colour one. Built by code at first use.
#pragma once
#include <cstdint>

namespace screen {

constexpr int16_t GAME_PICTURE_BYTES = 7;  // 56 pixels
constexpr int16_t EGA_GAME_LINES = 41;
constexpr int16_t CGA_GAME_LINES = 23;
constexpr int16_t TITLE_TILE_BYTES = 3;  // 24 pixels
constexpr int16_t EGA_TITLE_LINES = 18;
constexpr int16_t CGA_TITLE_LINES = 10;

constexpr int16_t EGA_GAME_SIZE = 4 * GAME_PICTURE_BYTES * EGA_GAME_LINES;  // 1148
constexpr int16_t CGA_GAME_SIZE = GAME_PICTURE_BYTES * CGA_GAME_LINES;      // 161
constexpr int16_t EGA_TITLE_SIZE = 4 * TITLE_TILE_BYTES * EGA_TITLE_LINES;  // 216
constexpr int16_t CGA_TITLE_SIZE = TITLE_TILE_BYTES * CGA_TITLE_LINES;      // 30

constexpr int16_t EGA_GAME_PICTURES =
    6;  // empty square, black man, black king, white man, white king, cursor
constexpr int16_t CGA_GAME_PICTURES = 5;  // black man, black king, white man, white king, blank
constexpr int16_t TITLE_TILES = 3;

// Each returns the picture's bytes in the adapter's picture format; index is in range.
const uint8_t* egaGamePicture(int16_t index);
const uint8_t* cgaGamePicture(int16_t index);
const uint8_t* egaTitleTile(int16_t index);
const uint8_t* cgaTitleTile(int16_t index);

}  // namespace screen
