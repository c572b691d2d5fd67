// Where the picture goes in a window: scaled to fit, centred, letterboxed.
#pragma once

namespace host {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The picture is 4:3 when aspect is on (as a PC monitor shows every mode), else
// pictureWidth:pictureHeight (square pixels).
Rect fitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, bool aspect);

// A window position as a pixel of a mode that is modeWidth x modeHeight, clamped.
void windowToMode(const Rect& view, int x, int y, int modeWidth, int modeHeight, int& modeX, int& modeY);

}  // namespace host
