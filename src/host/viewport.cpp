/*
 * Integer geometry for the window: fitting the picture, choosing the opening size, keeping the
 * window reachable on the displays, and mapping window positions to mode pixels. The functions
 * keep no state. The rectangle fitPicture() returns can serve as the view of windowToMode(), and
 * openingWindowSize() uses fitPicture() when even 640x480 is too large.
 */
#include "host/viewport.h"

#include <algorithm>
#include <cstdint>

namespace host {

Rect fitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, bool aspect) {
    const int64_t aw = aspect ? 4 : pictureWidth, ah = aspect ? 3 : pictureHeight;
    Rect r;
    if (windowWidth <= 0 || windowHeight <= 0 || aw <= 0 || ah <= 0) return r;
    // Compares the two aspect ratios by cross-multiplying. A 1000x600 window at 4:3 has 3000 >
    // 2400, so the height limits: 800x600, with x = 100.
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
    // With 1366x768 usable the room is 1350x720; twice needs 960 rows, so k drops to 1.
    int k = scale ? scale : 2;
    while (known && k > 1 && (640 * k > roomW || 480 * k > roomH)) --k;
    Rect r{0, 0, 640 * k, 480 * k};
    if (known && (r.w > usableWidth || r.h > usableHeight))
        r = fitPicture(usableWidth, usableHeight, 4, 3, true);
    // An explicit scale overrides the saved size.
    if (savedWidth && savedHeight && !scale) {
        r.w = known ? std::min(savedWidth, usableWidth) : savedWidth;
        r.h = known ? std::min(savedHeight, usableHeight) : savedHeight;
    }
    r.x = r.y = 0;
    // Applied last, so the minimum wins even over a smaller usable area.
    r.w = std::max(r.w, MIN_WINDOW_W);
    r.h = std::max(r.h, MIN_WINDOW_H);
    return r;
}

Rect placeOnDisplays(const Rect& window, const std::vector<Rect>& displays) {
    // Enough to see and drag it by: a piece of its top edge, where the title bar is.
    constexpr int HOLD_W = 100, HOLD_H = 40;
    auto overlap = [](int a, int aw, int b, int bw) { return std::min(a + aw, b + bw) - std::max(a, b); };
    const Rect* nearest = nullptr;
    int64_t nearestDistance = 0;
    for (const Rect& d : displays) {
        if (d.w <= 0 || d.h <= 0) continue;
        // The limits shrink to the window's own size, so a window smaller than the hold area still
        // qualifies when wholly visible.
        if (overlap(window.x, window.w, d.x, d.w) >= std::min(HOLD_W, window.w) &&
            overlap(window.y, std::min(window.h, HOLD_H), d.y, d.h) >= std::min(HOLD_H, window.h))
            return window;
        // Distance from the window's top left corner to the display, 0 on an axis where the corner
        // lies within it.
        const int64_t dx = std::max<int64_t>({0, int64_t(d.x) - window.x, int64_t(window.x) - (d.x + d.w)});
        const int64_t dy = std::max<int64_t>({0, int64_t(d.y) - window.y, int64_t(window.y) - (d.y + d.h)});
        if (!nearest || dx * dx + dy * dy < nearestDistance)
            nearest = &d, nearestDistance = dx * dx + dy * dy;
    }
    if (!nearest) return window;
    Rect r = window;
    // The inner max keeps the clamp's bounds in order when the window is wider than the display;
    // its left edge then meets the display's.
    r.x = std::clamp(window.x, nearest->x, std::max(nearest->x, nearest->x + nearest->w - window.w));
    r.y = std::clamp(window.y, nearest->y, std::max(nearest->y, nearest->y + nearest->h - window.h));
    return r;
}

void windowToMode(const Rect& view, int x, int y, int modeWidth, int modeHeight, int& modeX, int& modeY) {
    if (view.w <= 0 || view.h <= 0) {
        modeX = modeY = 0;
        return;
    }
    // With a view 800 wide at x = 100 and 640 mode columns, window x 500 gives 400 * 640 / 800 =
    // 320. Positions in the letterbox land on the nearest edge pixel; the mode's sizes must be at
    // least 1.
    modeX = std::clamp(int(int64_t(x - view.x) * modeWidth / view.w), 0, modeWidth - 1);
    modeY = std::clamp(int(int64_t(y - view.y) * modeHeight / view.h), 0, modeHeight - 1);
}

}  // namespace host
