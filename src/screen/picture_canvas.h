// A small pixel canvas of colour numbers, packed into the adapters' picture formats.
#pragma once
#include <cstdint>

namespace screen {

struct Canvas {
    static constexpr int MAX_WIDTH = 56;
    static constexpr int MAX_HEIGHT = 41;
    int width;
    int height;
    uint8_t pixel[MAX_HEIGHT][MAX_WIDTH] = {};

    Canvas(int w, int h) : width(w), height(h) {}
    void set(int x, int y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixel[y][x] = colour;
    }
    // How many pixels (x, y) lies inside the nearest edge: 0 on the outer frame.
    int frameDepth(int x, int y) const {
        int depth = x;
        if (y < depth) depth = y;
        if (width - 1 - x < depth) depth = width - 1 - x;
        if (height - 1 - y < depth) depth = height - 1 - y;
        return depth;
    }
};

// Four planes one after another, plane 0 first, rows top first, leftmost pixel in bit 7.
inline void packPlanar(const Canvas& c, uint8_t* out) {
    const int bytes = c.width / 8;
    for (int p = 0; p < 4; ++p)
        for (int y = 0; y < c.height; ++y)
            for (int b = 0; b < bytes; ++b) {
                uint8_t v = 0;
                for (int i = 0; i < 8; ++i)
                    if ((c.pixel[y][b * 8 + i] >> p) & 1) v = uint8_t(v | (0x80 >> i));
                *out++ = v;
            }
}

// One bit per pixel: any non-zero colour is lit.
inline void packMono(const Canvas& c, uint8_t* out) {
    const int bytes = c.width / 8;
    for (int y = 0; y < c.height; ++y)
        for (int b = 0; b < bytes; ++b) {
            uint8_t v = 0;
            for (int i = 0; i < 8; ++i)
                if (c.pixel[y][b * 8 + i] != 0) v = uint8_t(v | (0x80 >> i));
            *out++ = v;
        }
}

// The 4 x 4 ordered-dither threshold of a pixel, in (0, 1).
inline double ditherThreshold(int x, int y) {
    static constexpr uint8_t BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (BAYER[y & 3][x & 3] + 0.5) / 16.0;
}

}  // namespace screen
