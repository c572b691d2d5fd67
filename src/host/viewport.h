// Where the picture goes in a window: scaled to fit, centred, letterboxed.
#pragma once
#include <vector>

namespace host {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The picture is 4:3 when aspect is on (as a PC monitor shows every mode), else
// pictureWidth:pictureHeight (square pixels).
Rect fitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, bool aspect);

constexpr int MIN_WINDOW_W = 320, MIN_WINDOW_H = 240;

// The window's first size: scale times 640x480 (0: twice), fewer times when that and
// its frame do not fit the usable screen area (0x0: not known), or the size it had last
// time; never beyond that area nor below MIN_WINDOW_W x MIN_WINDOW_H.
Rect openingWindowSize(int scale, int savedWidth, int savedHeight, int usableWidth, int usableHeight);

// Where a window goes that was last at window (its frame's corner and its size): there,
// when enough of it lies on one of the displays to take hold of it; else moved onto the
// display it is nearest to, whole when it fits. No displays known: where it was.
Rect placeOnDisplays(const Rect& window, const std::vector<Rect>& displays);

// A window position as a pixel of a mode that is modeWidth x modeHeight, clamped.
void windowToMode(const Rect& view, int x, int y, int modeWidth, int modeHeight, int& modeX, int& modeY);

}  // namespace host
