#include "pc/render.h"

#include <cstddef>

#include "pc/font.h"

namespace pc {

uint32_t egaRgb(uint8_t c) {
    auto level = [c](int high, int low) {
        return uint32_t(((c >> high) & 1) * 0xAA + ((c >> low) & 1) * 0x55);
    };
    return level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3);
}

int pixelColour(const VideoState& s, int x, int y) {
    if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) return -1;
    const int bit = 7 - (x & 7);
    if (s.mode == 16) {
        uint16_t offset = uint16_t(s.displayStart + y * 80 + (x >> 3));
        int colour = 0;
        for (int p = 0; p < 4; ++p) colour |= ((s.planes[p][offset] >> bit) & 1) << p;
        return colour;
    }
    if (s.mode == 6) return (s.b800[(y & 1) * 8192 + 80 * (y >> 1) + (x >> 3)] >> bit) & 1;
    const int cell = (y / 16) * 80 + (x >> 3);
    const uint8_t c = s.b800[cell * 2], attribute = s.b800[cell * 2 + 1];
    const bool lit = (font::glyphs8x16[c][y % 16] >> bit) & 1;
    return lit ? attribute & 0x0F : (attribute >> 4) & 0x07;  // bit 7 blinks, not a colour
}

uint32_t pixelRgb(const VideoState& s, int x, int y) {
    int c = pixelColour(s, x, y);
    if (c < 0) return 0;
    if (s.mode == 6) return c ? 0xFFFFFF : 0x000000;
    return egaRgb(s.palette[c]);
}

void renderNative(const VideoState& s, Image& out) {
    out.width = s.width();
    out.height = s.height();
    out.pixels.resize(size_t(out.width) * out.height);
    uint32_t rgb[16];
    for (int i = 0; i < 16; ++i) rgb[i] = egaRgb(s.palette[i]);
    uint32_t* p = out.pixels.data();
    for (int y = 0; y < out.height; ++y) {
        if (s.mode == 16) {
            uint16_t offset = uint16_t(s.displayStart + y * 80);
            for (int xb = 0; xb < 80; ++xb, ++offset) {
                const uint8_t b0 = s.planes[0][offset], b1 = s.planes[1][offset];
                const uint8_t b2 = s.planes[2][offset], b3 = s.planes[3][offset];
                for (int bit = 7; bit >= 0; --bit)
                    *p++ = rgb[((b0 >> bit) & 1) | ((b1 >> bit) & 1) << 1 | ((b2 >> bit) & 1) << 2 |
                               ((b3 >> bit) & 1) << 3];
            }
        } else if (s.mode == 6) {
            const uint8_t* line = s.b800 + (y & 1) * 8192 + 80 * (y >> 1);
            for (int xb = 0; xb < 80; ++xb)
                for (int bit = 7; bit >= 0; --bit) *p++ = ((line[xb] >> bit) & 1) ? 0xFFFFFF : 0x000000;
        } else {
            for (int x = 0; x < out.width; ++x) *p++ = rgb[pixelColour(s, x, y)];
        }
    }
}

namespace {
// Our pointer: an arrow, black outline (X) around white (O).
const char* const POINTER[] = {
    "X           ", "XX          ", "XOX         ", "XOOX        ", "XOOOX       ", "XOOOOX      ",
    "XOOOOOX     ", "XOOOOOOX    ", "XOOOOOOOX   ", "XOOOOOOOOX  ", "XOOOOOXXXXX ", "XOOXOOX     ",
    "XOX XOOX    ", "XX  XOOX    ", "X    XOOX   ", "     XOOX   ", "      XX    ",
};
}  // namespace

void drawPointer(Image& image, int x, int y) {
    for (int r = 0; r < int(sizeof POINTER / sizeof *POINTER); ++r) {
        for (int c = 0; POINTER[r][c]; ++c) {
            const char m = POINTER[r][c];
            const int px = x + c, py = y + r;
            if (m == ' ' || px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
            image.pixels[size_t(py) * image.width + px] = m == 'X' ? 0x000000 : 0xFFFFFF;
        }
    }
}

void scaleImage(const Image& in, int width, int height, Image& out) {
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = in.pixels.data() + size_t(y * in.height / height) * in.width;
        uint32_t* dst = out.pixels.data() + size_t(y) * width;
        for (int x = 0; x < width; ++x) dst[x] = src[x * in.width / width];
    }
}

}  // namespace pc

namespace pc {

void renderPicture(const VideoState& s, bool pointerShown, int pointerX, int pointerY, Image& out) {
    Image native;
    renderNative(s, native);
    if (pointerShown && s.mode != 3) drawPointer(native, pointerX, pointerY);
    scaleImage(native, 640, 480, out);
}

}  // namespace pc

namespace pc {

void drawTextCursor(const VideoState& s, Image& native) {
    if (s.mode != 3 || s.cursorRow >= 25 || s.cursorColumn >= 80) return;
    if (native.width != 640 || native.height != 400) return;
    const uint8_t attribute = s.b800[(s.cursorRow * 80 + s.cursorColumn) * 2 + 1];
    const uint32_t colour = egaRgb(s.palette[attribute & 0x0F]);
    for (int y = s.cursorRow * 16 + 13; y < s.cursorRow * 16 + 15; ++y)
        for (int x = s.cursorColumn * 8; x < s.cursorColumn * 8 + 8; ++x)
            native.pixels[size_t(y) * 640 + x] = colour;
}

}  // namespace pc
