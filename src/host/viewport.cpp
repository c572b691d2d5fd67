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

void windowToMode(const Rect& view, int x, int y, int modeWidth, int modeHeight, int& modeX, int& modeY) {
    if (view.w <= 0 || view.h <= 0) {
        modeX = modeY = 0;
        return;
    }
    modeX = std::clamp(int(int64_t(x - view.x) * modeWidth / view.w), 0, modeWidth - 1);
    modeY = std::clamp(int(int64_t(y - view.y) * modeHeight / view.h), 0, modeHeight - 1);
}

}  // namespace host
