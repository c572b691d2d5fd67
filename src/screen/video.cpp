// Video modes, the screen geometry, the VGA slide and the frame around the board.
#include "screen/video.h"

#include "rules/board.h"
#include "screen/draw.h"
#include "screen/services.h"
#include "screen/sound.h"
#include "screen/text.h"

namespace screen {

VideoState videoState;

namespace {

constexpr uint16_t SEQUENCER = 0x3C4;
constexpr uint16_t GRAPHICS = 0x3CE;
constexpr uint16_t CRTC = 0x3D4;

constexpr int32_t PAGE_BYTES = 28000;  // 350 lines of 80 bytes
constexpr int32_t SLIDE_STEP = 640;    // 8 lines

// All planes written, no colour forcing: plain CPU writes.
void plainWrites() {
    portWriteWord(SEQUENCER, 0x0F02);
    portWriteWord(GRAPHICS, 0x0000);
    portWriteWord(GRAPHICS, 0x0001);
}

// Zero the 16-bit words first..last of the planar memory (both bytes of each).
void clearWords(int32_t first, int32_t last) {
    for (int32_t w = first; w <= last; ++w) {
        videoWrite(SEGMENT_A000, uint16_t(2 * w), 0);
        videoWrite(SEGMENT_A000, uint16_t(2 * w + 1), 0);
    }
}

void wipe(bool out) {
    if (videoState.videoType != VGA) {
        if (out) initGraphics();
        return;
    }
    // Everything below the visible page black, so the slide shows black behind the page.
    plainWrites();
    clearWords(PAGE_BYTES / 2, 32766);
    if (out) {
        for (int32_t s = 0; s < PAGE_BYTES; s += SLIDE_STEP) {
            setDisplayStart(uint16_t(65536 - s));
            waitRetrace();
        }
        initGraphics();
        // Show the black area while the caller draws the next page at offset 0.
        setDisplayStart(uint16_t(65536 - PAGE_BYTES));
    } else {
        for (int32_t s = PAGE_BYTES; s > 0; s -= SLIDE_STEP) {
            setDisplayStart(uint16_t(65536 - s));
            waitRetrace();
        }
        setDisplayStart(0);
    }
}

}  // namespace

void setVideoMode(int16_t mode) {
    serviceState.regs.setAh(0x00);
    serviceState.regs.setAl(uint8_t(mode));
    videoBios();
}

void initGraphics() {
    int16_t column = int16_t(videoState.geometry.cellWidth * rules::settings.width + 4);
    if (column < 56) column = 56;
    if (column > 64) column = 64;
    videoState.geometry.panelColumn = column;
    videoState.geometry.charHeight = 8;
    installVideoCard(videoState.videoType);
    if (videoState.videoType == CGA) {
        videoState.videoBase = SEGMENT_B800;
        setVideoMode(6);
        return;
    }
    videoState.videoBase = SEGMENT_A000;
    setVideoMode(16);
    setTextColour(15);
    videoState.geometry.charHeight = 14;
    plainWrites();
    clearWords(0, 32766);
}

void setDisplayStart(uint16_t offset) {
    portWriteWord(CRTC, uint16_t((offset & 0xFF00) | 0x0C));
    portWriteWord(CRTC, uint16_t((offset << 8) | 0x0D));
}

void wipeOut() {
    wipe(true);
}
void wipeIn() {
    wipe(false);
}

void fillTextAttributes(int16_t attribute, int16_t row) {
    videoState.videoBase = SEGMENT_B800;
    int32_t first = 0;
    int32_t cells = 80;
    if (row == 0) {
        setVideoMode(3);
        cells = 2000;
    } else {
        first = int32_t(row - 1) * 80;
    }
    for (int32_t i = 0; i < cells; ++i)
        videoWrite(videoState.videoBase, uint16_t(2 * (first + i) + 1), uint8_t(attribute));
}

void drawBoardFrame() {
    const int16_t left = videoState.geometry.originX;
    const int16_t top = videoState.geometry.originY;
    const int16_t right = int16_t(rules::settings.width * videoState.geometry.cellWidth + left);
    const int16_t bottom = int16_t(rules::settings.height * videoState.geometry.cellHeight + top);
    const bool cga = videoState.videoType == CGA;
    constexpr uint16_t FRAME_COLOUR = 10;  // colour 5 where the adapter has colours
    fillRect(left, int16_t(top - 1), int16_t(right - left), 1, cga ? 0xAA : 0xFF, FRAME_COLOUR);
    fillRect(left, bottom, int16_t(right - left), 1, cga ? 0xAA : 0xFF, FRAME_COLOUR);
    fillRect(int16_t(left - 1), top, 1, int16_t(bottom - top), cga ? 0x02 : 0x01, FRAME_COLOUR);
    fillRect(right, top, 1, int16_t(bottom - top), 0x80, FRAME_COLOUR);
}

}  // namespace screen
