#include "host/picture_scaler.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// Two channels at a time, each rounded to nearest. Most taps of a picture fall on flat
// colour, where the mix is p itself.
uint32_t mix(uint32_t p, uint32_t q, uint32_t w) {
    if (w == 0 || p == q) return p;
    const uint32_t rb = (((p & 0xFF00FF) * (256 - w) + (q & 0xFF00FF) * w + 0x800080) >> 8) & 0xFF00FF;
    const uint32_t g = (((p & 0x00FF00) * (256 - w) + (q & 0x00FF00) * w + 0x008000) >> 8) & 0x00FF00;
    return rb | g;
}

constexpr int TILE_W = 32, TILE_H = 16;

}  // namespace

std::optional<Scaling> scalingByName(const std::string& name) {
    if (name == "sharp") return Scaling::Sharp;
    if (name == "integer") return Scaling::Integer;
    if (name == "smooth") return Scaling::Smooth;
    return std::nullopt;
}

const char* scalingName(Scaling s) {
    return s == Scaling::Sharp ? "sharp" : s == Scaling::Integer ? "integer" : "smooth";
}

Rect fitWholePixels(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, bool aspect) {
    Rect r;
    if (pictureWidth <= 0 || pictureHeight <= 0) return r;
    auto idealRows = [&](int kx) {
        return aspect ? std::max(1, int(std::lround(kx * 0.75 * pictureWidth / pictureHeight))) : kx;
    };
    // How far a picture is from 4:3, as a factor of 1 or more.
    auto offShape = [&](int kx, int ky) {
        const double shape = double(kx) * pictureWidth / (double(ky) * pictureHeight) / (4.0 / 3.0);
        return std::max(shape, 1 / shape);
    };
    // Every whole-pixel picture that fits, with the rows the shape wants or (with aspect)
    // fewer while the shape stays near: the tallest, then the nearest 4:3, then the widest.
    constexpr double MOST_OFF_SHAPE = 1.5;
    int bestX = 0, bestY = 0;
    for (int kx = 1; kx * pictureWidth <= windowWidth; ++kx) {
        const int ideal = idealRows(kx);
        for (int ky = ideal; ky >= (aspect ? 1 : ideal); --ky) {
            if (ky * pictureHeight > windowHeight || (ky != ideal && offShape(kx, ky) > MOST_OFF_SHAPE))
                continue;
            const bool better = bestX == 0 || ky * pictureHeight > bestY * pictureHeight ||
                                (ky == bestY && offShape(kx, ky) <= offShape(bestX, bestY));
            if (better) bestX = kx, bestY = ky;
            break;  // fewer rows for this kx are only smaller
        }
    }
    if (bestX == 0) {  // not even one pixel across fits with its rows: the shape gives way
        bestX = 1;
        bestY = idealRows(1);
        while (bestY > 1 && bestY * pictureHeight > windowHeight) --bestY;
    }
    r.w = bestX * pictureWidth;
    r.h = bestY * pictureHeight;
    r.x = (windowWidth - r.w) / 2;
    r.y = (windowHeight - r.h) / 2;
    return r;
}

Rect placePicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, bool aspect,
                  Scaling s) {
    if (s == Scaling::Integer)
        return fitWholePixels(windowWidth, windowHeight, pictureWidth, pictureHeight, aspect);
    return fitPicture(windowWidth, windowHeight, pictureWidth, pictureHeight, aspect);
}

std::vector<PictureScaler::Tap> PictureScaler::taps(int sourceSize, int outputSize, int factor, bool smooth) {
    std::vector<Tap> t(size_t(std::max(0, outputSize)));
    // The source enlarged factor times by repeating pixels, then sampled at the output
    // pixels' centres (smoothly, or the nearest pixel).
    const int64_t big = int64_t(sourceSize) * factor, den = 2 * int64_t(outputSize);
    for (int i = 0; i < outputSize; ++i) {
        if (!smooth) {
            const int a = int(int64_t(i) * sourceSize / outputSize);
            t[size_t(i)] = {a, a, 0};
            continue;
        }
        const int64_t num = std::max<int64_t>(0, (2 * int64_t(i) + 1) * big - outputSize);
        const int64_t at = num / den;
        const int a = int(std::min(at, big - 1) / factor), b = int(std::min(at + 1, big - 1) / factor);
        t[size_t(i)] = {a, b, a == b ? 0u : uint32_t((num - at * den) * 256 / den)};
    }
    return t;
}

void PictureScaler::setUp(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight, Scaling s) {
    // Sharp enlarges both ways by the whole pixels that cover the height, as the
    // screenshots do.
    const int k = s == Scaling::Sharp ? pc::wholePixelFactor(viewHeight, pictureHeight) : 1;
    xs_ = taps(pictureWidth, viewWidth, k, s != Scaling::Integer);
    ys_ = taps(pictureHeight, viewHeight, k, s != Scaling::Integer);
}

Rect PictureScaler::outputOf(const Rect& part) const {
    auto range = [](const std::vector<Tap>& t, int from, int to, int& lo, int& hi) {
        // Taps only grow along the axis, so the outputs touching [from, to) are one run.
        lo = int(std::partition_point(t.begin(), t.end(), [&](const Tap& x) { return x.b < from; }) -
                 t.begin());
        hi =
            int(std::partition_point(t.begin(), t.end(), [&](const Tap& x) { return x.a < to; }) - t.begin());
    };
    int x0, x1, y0, y1;
    range(xs_, part.x, part.x + part.w, x0, x1);
    range(ys_, part.y, part.y + part.h, y0, y1);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void PictureScaler::scale(const pc::Image& source, const Rect& part, uint32_t* out, int pitch) const {
    scaleTo(source, part, out + size_t(part.y) * size_t(pitch) + size_t(part.x), pitch);
}

void PictureScaler::scalePart(const pc::Image& source, const Rect& part, uint32_t* out) const {
    scaleTo(source, part, out, part.w);
}

void PictureScaler::scaleTo(const pc::Image& source, const Rect& part, uint32_t* corner, int pitch) const {
    const uint32_t* pixels = source.pixels.data();
    for (int y = part.y; y < part.y + part.h; ++y) {
        const Tap& ty = ys_[size_t(y)];
        const uint32_t* rowA = pixels + size_t(ty.a) * size_t(source.width);
        const uint32_t* rowB = pixels + size_t(ty.b) * size_t(source.width);
        uint32_t* o = corner + size_t(y - part.y) * size_t(pitch);
        for (int x = part.x; x < part.x + part.w; ++x, ++o) {
            const Tap& tx = xs_[size_t(x)];
            const uint32_t top = mix(rowA[tx.a], rowA[tx.b], tx.w);
            *o = ty.w ? mix(top, mix(rowB[tx.a], rowB[tx.b], tx.w), ty.w) : top;
        }
    }
}

std::vector<Rect> changedParts(const pc::Image& before, const pc::Image& after) {
    if (before.width != after.width || before.height != after.height)
        return {{0, 0, after.width, after.height}};
    std::vector<Rect> parts;
    for (int ty = 0; ty < after.height; ty += TILE_H) {
        const int th = std::min(TILE_H, after.height - ty);
        int runStart = -1;
        for (int tx = 0;; tx += TILE_W) {
            const bool end = tx >= after.width;
            bool changed = false;
            if (!end) {
                const int tw = std::min(TILE_W, after.width - tx);
                for (int y = ty; y < ty + th && !changed; ++y) {
                    const size_t at = size_t(y) * size_t(after.width) + size_t(tx);
                    changed =
                        !std::equal(after.pixels.begin() + long(at), after.pixels.begin() + long(at + tw),
                                    before.pixels.begin() + long(at));
                }
            }
            if (changed && runStart < 0) runStart = tx;
            if (!changed && runStart >= 0) {  // a run of changed tiles in this row ends
                parts.push_back({runStart, ty, std::min(tx, after.width) - runStart, th});
                runStart = -1;
            }
            if (end) break;
        }
    }
    return parts;
}

}  // namespace host
