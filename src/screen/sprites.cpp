// The sprite set in force: the title tiles or the game pictures, cropped for big boards.
#include <cstring>

#include "rules/board.h"
#include "screen/draw.h"
#include "screen/pictures.h"
#include "screen/video.h"

namespace screen {

// Fills one buffer with the pictures that suit the adapter, the title or game set and the board
// size. prepareSprites first stores the cell's width, height and byte size in the video geometry,
// then uses that size as the stride between slots, so picture i starts at i * spriteSize. The
// video type and, for the game set, the board size must therefore be set beforehand.
SpriteState spriteState;

namespace {

// Keep the middle 48 pixels and drop `top` and `bottom` rows of each of `planes` planes.
void copyCropped(uint8_t* out, const uint8_t* picture, int planes, int lines, int top, int bottom) {
    for (int p = 0; p < planes; ++p)
        for (int y = 0; y < lines; ++y) {
            const uint8_t* row = picture + (p * lines + y) * GAME_PICTURE_BYTES;
            if (y < top || y >= lines - bottom) continue;
            // Each output byte joins the low half of one byte to the high half of the next, which
            // shifts the row left by 4 pixels: 56 pixels lose 4 at each side, and 7 bytes become
            // 6.
            for (int k = 0; k < 6; ++k) *out++ = uint8_t(((row[k] << 4) & 0xFF) | (row[k + 1] >> 4));
        }
}

void setCell(int16_t width, int16_t height, int16_t size) {
    videoState.geometry.cellWidth = width;
    videoState.geometry.cellHeight = height;
    videoState.geometry.spriteSize = size;
}

}  // namespace

void prepareSprites(int16_t titleSet) {
    const bool cga = videoState.videoType == CGA;
    if (titleSet != 0) {
        if (cga)
            setCell(TITLE_TILE_BYTES, CGA_TITLE_LINES, CGA_TITLE_SIZE);
        else
            setCell(TITLE_TILE_BYTES, EGA_TITLE_LINES, EGA_TITLE_SIZE);
        for (int16_t i = 0; i < TITLE_TILES; ++i)
            std::memcpy(spriteState.spriteSet + i * videoState.geometry.spriteSize,
                        cga ? cgaTitleTile(i) : egaTitleTile(i), size_t(videoState.geometry.spriteSize));
    } else {
        const bool cropped = rules::settings.width > 8 || rules::settings.height > 8;
        const int16_t pictures = cga ? CGA_GAME_PICTURES : EGA_GAME_PICTURES;
        if (cga)
            setCell(GAME_PICTURE_BYTES, CGA_GAME_LINES, CGA_GAME_SIZE);
        else
            setCell(GAME_PICTURE_BYTES, EGA_GAME_LINES, EGA_GAME_SIZE);
        // Replaces the full size before any slot address is computed. The sizes must match the
        // rows dropped below: 23 - 2 - 2 = 19 lines of 6 bytes is 114, and 41 - 3 - 4 = 34 lines
        // in 4 planes is 816.
        if (cropped) {
            if (cga)
                setCell(6, 19, 114);
            else
                setCell(6, 34, 816);
        }
        std::memset(spriteState.spriteSet, 0, sizeof spriteState.spriteSet);
        for (int16_t i = 0; i < pictures; ++i) {
            uint8_t* slot = spriteState.spriteSet + i * videoState.geometry.spriteSize;
            const uint8_t* picture = cga ? cgaGamePicture(i) : egaGamePicture(i);
            if (!cropped)
                std::memcpy(slot, picture, size_t(videoState.geometry.spriteSize));
            else if (cga)
                copyCropped(slot, picture, 1, CGA_GAME_LINES, 2, 2);
            else
                copyCropped(slot, picture, 4, EGA_GAME_LINES, 3, 4);
        }
    }
    // Slot 6 is all ones in either set, just past the six EGA pictures; the buffer must hold seven
    // slots.
    std::memset(spriteState.spriteSet + 6 * videoState.geometry.spriteSize, 0xFF,
                size_t(videoState.geometry.spriteSize));
    if (titleSet == 0 && !cga) loadPalette();
}

}  // namespace screen
