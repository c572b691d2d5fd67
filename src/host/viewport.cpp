#include "host/viewport.h"

#include <algorithm>
#include <cstdint>

namespace host {

Rect fitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, bool aspect) {
    const int64_t aw = aspect ? 4 : pictureWidth, ah = aspect ? 3 : pictureHeight;
    Rect r;
    if (windowWidth <= 0 || windowHeight <= 0 || aw <= 0 || ah <= 0) return r;
    if (int64_t(windowWidth) * ah <= int64_t(windowHeight) * aw) {
        r.w = windowWidth;
        r.h = int(int64_t(windowWidth) * ah / aw);
    } else {
        r.h = windowHeight;
        r.w = int(int64_t(windowHeight) * aw / ah);
    }
    r.x = (windowWidth - r.w) / 2;
    r.y = (windowHeight - r.h) / 2;
    return r;
}

Rect openingWindowSize(int scale, int savedWidth, int savedHeight, int usableWidth, int usableHeight) {
    const bool known = usableWidth > 0 && usableHeight > 0;
    // Room for the window's frame and title bar, which the usable area does not count.
    const int roomW = usableWidth - 16, roomH = usableHeight - 48;
    int k = scale ? scale : 2;
    while (known && k > 1 && (640 * k > roomW || 480 * k > roomH)) --k;
    Rect r{0, 0, 640 * k, 480 * k};
    if (known && (r.w > usableWidth || r.h > usableHeight))
        r = fitPicture(usableWidth, usableHeight, 4, 3, true);
    if (savedWidth && savedHeight && !scale) {
        r.w = known ? std::min(savedWidth, usableWidth) : savedWidth;
        r.h = known ? std::min(savedHeight, usableHeight) : savedHeight;
    }
    r.x = r.y = 0;
    r.w = std::max(r.w, MIN_WINDOW_W);
    r.h = std::max(r.h, MIN_WINDOW_H);
    return r;
}

void windowToMode(const Rect& view, int x, int y, int modeWidth, int modeHeight, int& modeX, int& modeY) {
    if (view.w <= 0 || view.h <= 0) {
        modeX = modeY = 0;
        return;
    }
    modeX = std::clamp(int(int64_t(x - view.x) * modeWidth / view.w), 0, modeWidth - 1);
    modeY = std::clamp(int(int64_t(y - view.y) * modeHeight / view.h), 0, modeHeight - 1);
}

}  // namespace host
