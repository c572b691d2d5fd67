// Rectangles, bitmaps, the palette and single board cells.
#include "screen/draw.h"

#include "screen/input.h"
#include "screen/services.h"
#include "screen/video.h"

namespace screen {

// Two sets of 16 register values, the second starting at index 16.
const uint8_t paletteTable[32] = {
    0, 1, 2, 3, 4, 20, 20, 7, 56, 57, 58, 6,  60, 61, 62, 63,  // yellow pieces, brown rims
    0, 1, 2, 3, 4, 20, 56, 7, 56, 57, 58, 28, 60, 61, 62, 63,  // red pieces, grey rims
};

namespace {

// Both ports take a register index in the low byte of a word and its data in the high byte.
constexpr uint16_t SEQUENCER = 0x3C4;
constexpr uint16_t GRAPHICS = 0x3CE;

// Register 2 selects the planes that a write to video memory reaches.
void setMapMask(uint8_t planes) {
    portWriteWord(SEQUENCER, uint16_t((planes << 8) | 0x02));
}
// Register 0 holds one colour bit per plane; its index is zero, so only the shifted value is sent.
void setSetReset(uint8_t value) {
    portWriteWord(GRAPHICS, uint16_t(value << 8));
}
// Planes whose bit is set here take their colour bit from set/reset and ignore the byte written.
void setEnableSetReset(uint8_t mask) {
    portWriteWord(GRAPHICS, uint16_t((mask << 8) | 0x01));
}

// Byte address of (line, byte) in the current mode: planar rows or the interlaced CGA banks.
uint16_t byteAddress(int32_t line, int32_t xByte) {
    if (videoState.videoType == CGA) return uint16_t((line >> 1) * 80 + (line & 1) * 8192 + xByte);
    return uint16_t(line * 80 + xByte);
}

}  // namespace

// BIOS function 10h, subfunction 00h, sets one palette register, with its number in BL and the
// value in BH. CGA has no such registers, so the call is skipped there.
void setPaletteRegister(int16_t reg, int16_t value) {
    if (videoState.videoType == CGA) return;
    serviceState.regs.ax = 0x1000;
    serviceState.regs.setBl(uint8_t(reg));
    serviceState.regs.setBh(uint8_t(value));
    videoBios();
}

// colourSet is added directly to the index, so it is an offset into the table: 0 picks the first
// set, 16 the second.
void loadPalette() {
    // Leaves BL = 15 in the shared block, so later text comes out white.
    for (int16_t i = 0; i < 16; ++i) setPaletteRegister(i, paletteTable[i + playOptions.colourSet]);
}

// The picture holds widthBytes * heightLines bytes on CGA and four times that elsewhere, one whole
// plane after another; the pointer simply runs on from plane to plane.
void blitBitmap(int16_t xBytes, int16_t yLine, int16_t widthBytes, int16_t heightLines,
                const uint8_t* picture) {
    if (videoState.videoType == CGA) {
        for (int32_t line = yLine; line < yLine + heightLines; ++line)
            for (int32_t x = xBytes; x < xBytes + widthBytes; ++x)
                videoWrite(videoState.videoBase, byteAddress(line, x), *picture++);
        return;
    }
    // With set/reset off, the picture's own bytes reach the planes.
    setSetReset(0);
    setEnableSetReset(0);
    for (int p = 0; p < 4; ++p) {
        setMapMask(uint8_t(1 << p));
        for (int32_t line = yLine; line < yLine + heightLines; ++line)
            for (int32_t x = xBytes; x < xBytes + widthBytes; ++x)
                videoWrite(videoState.videoBase, byteAddress(line, x), *picture++);
    }
    // Reopen all four planes, or later writes would reach only the last one.
    setMapMask(0x0F);
}

// The high byte of colourControl is the set/reset value and the low byte the planes it applies to;
// the remaining planes receive pattern. CGA ignores colourControl and stores pattern alone.
void fillRect(int16_t xBytes, int16_t yLine, int16_t widthBytes, int16_t heightLines, uint8_t pattern,
              uint16_t colourControl) {
    const bool planar = videoState.videoType != CGA;
    if (planar) {
        setMapMask(0x0F);
        setSetReset(uint8_t(colourControl >> 8));
        setEnableSetReset(uint8_t(colourControl & 0xFF));
    }
    for (int32_t line = yLine; line < yLine + heightLines; ++line)
        for (int32_t x = xBytes; x < xBytes + widthBytes; ++x)
            videoWrite(videoState.videoBase, byteAddress(line, x), pattern);
    // Set/reset stays in force until changed, so it is switched off for later writes.
    if (planar) {
        setSetReset(0);
        setEnableSetReset(0);
    }
}

// Columns and rows count from 1, so cell (1, 1) lands on the origin. The x position and width are
// in bytes, the y position and height in lines.
void drawSprite(int16_t column, int16_t row, int16_t slot) {
    const int16_t w = videoState.geometry.cellWidth, h = videoState.geometry.cellHeight;
    blitBitmap(int16_t(column * w - w + videoState.geometry.originX),
               int16_t(row * h - h + videoState.geometry.originY), w, h,
               spriteState.spriteSet + int32_t(slot) * videoState.geometry.spriteSize);
}

// Takes a resolved code: DRAW_FROM_BOARD is turned into a cell's value by drawSquare, and here it
// would fall to default and draw nothing.
void drawCell(int16_t column, int16_t row, int16_t code) {
    const int16_t w = videoState.geometry.cellWidth, h = videoState.geometry.cellHeight;
    const int16_t x = int16_t(column * w - w + videoState.geometry.originX);
    const int16_t y = int16_t(row * h - h + videoState.geometry.originY);
    if (videoState.videoType == CGA) {
        switch (code) {
            case 0:
                fillRect(x, y, w, h, 0x00, 0);
                break;
            case 2:
            case 3:
            case 4:
            case 5:
                // The CGA set has no sprite for an empty square, so codes 2 to 5 use slots 0 to 3.
                drawSprite(column, row, int16_t(code - 2));
                break;
            case DRAW_OFF_BOARD:
                fillRect(x, y, w, h, 0xAA, 0);
                break;
            case DRAW_CURSOR:
                drawSprite(column, row, 6);
                break;
            default:
                break;
        }
        return;
    }
    switch (code) {
        case 0:
            drawSprite(column, row, 0);
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            // Slot 0 is the empty square here, which moves the pieces up to slots 1 to 4.
            drawSprite(column, row, int16_t(code - 1));
            break;
        case DRAW_OFF_BOARD:
            // Control 7 forces planes 0 to 2 to zero while plane 3 takes the 0xFF pattern, giving
            // solid colour number 8.
            fillRect(x, y, w, h, 0xFF, 7);
            break;
        case DRAW_CURSOR:
            drawSprite(column, row, videoState.videoType == VGA ? 5 : 6);
            break;
        default:
            break;
    }
}

}  // namespace screen
