// Video modes, the adapter choice and the screen geometry shared by all drawing.
#pragma once
#include <cstdint>

#include "screen/services.h"

namespace screen {

enum VideoType : int16_t { CGA = 0, EGA = 1, VGA = 2 };

struct ScreenGeometry {
    int16_t cellWidth = 7;      // bytes
    int16_t cellHeight = 41;    // lines
    int16_t originX = 1;        // bytes
    int16_t originY = 2;        // lines
    int16_t panelColumn = 60;   // 1-based text column
    int16_t charHeight = 8;     // lines
    int16_t spriteSize = 1148;  // bytes per picture
};

// The video mode chosen and the layout of the screen in it.
struct VideoState {
    int16_t videoType = CGA;
    ScreenGeometry geometry{};
    uint16_t videoBase = SEGMENT_B800;  // segment of video memory: 0xA000 or 0xB800
};
extern VideoState videoState;

void setVideoMode(int16_t mode);
void initGraphics();
void setDisplayStart(uint16_t offset);
void wipeOut();
void wipeIn();
void fillTextAttributes(int16_t attribute, int16_t row);
void drawBoardFrame();
}  // namespace screen
