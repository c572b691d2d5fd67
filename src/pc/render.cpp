/*
 * Turns a video state into 0xRRGGBB pixels and finds which part of the picture differs between two
 * states. renderNative sizes the image and fills it through renderRows and renderPart;
 * renderScreen adds the pointer and renderPicture scales the result. changedRows and
 * changedColumns yield ranges in the form renderPart takes, so an image already drawn can be
 * updated in part. The memory layout of each mode is spelled out separately in pixelColour,
 * renderPart and the comparisons, and these must agree.
 */
#include "pc/render.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "pc/font.h"

namespace pc {

// Bits 2, 1 and 0 add 0xAA to red, green and blue, and bits 5, 4 and 3 add 0x55. So 0x14 (bits 4
// and 2) becomes 0xAA5500.
uint32_t egaRgb(uint8_t c) {
    auto level = [c](int high, int low) {
        return uint32_t(((c >> high) & 1) * 0xAA + ((c >> low) & 1) * 0x55);
    };
    return level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3);
}

// Returns a palette index, or plain 0 or 1 in mode 6, and -1 outside the picture.
int pixelColour(const VideoState& s, int x, int y) {
    if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) return -1;
    const int bit = 7 - (x & 7);
    if (s.mode == 16) {
        // The 16-bit offset wraps at the end of a plane, so a picture that starts near it
        // continues at the plane's beginning: 65000 + 10 * 80 becomes 264.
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
    // Mode 6 is black and white whatever the palette holds; renderPart does the same.
    if (s.mode == 6) return c ? 0xFFFFFF : 0x000000;
    return egaRgb(s.palette[c]);
}

void renderNative(const VideoState& s, Image& out) {
    out.width = s.width();
    out.height = s.height();
    out.pixels.resize(size_t(out.width) * out.height);
    renderRows(s, 0, out.height, out);
}

// The image must already have its size, as renderNative gives it, since renderPart only fills
// pixels.
void renderRows(const VideoState& s, int first, int end, Image& out) {
    renderPart(s, first, end, 0, out.width, out);
}

// Redraws rows first to end - 1 and columns left to right - 1, clipped to the picture and widened
// to whole bytes. With left 13 and right 20, from is 1 and to is 3, so pixels 8 to 23 are written.
// The image's width must be a multiple of eight, or the last byte would spill into the next row.
void renderPart(const VideoState& s, int first, int end, int left, int right, Image& out) {
    first = std::max(first, 0);
    end = std::min(end, std::min(out.height, s.height()));
    // Whole bytes (eight pixels, a text cell's width) at a time.
    const int from = std::max(left, 0) / 8, to = (std::min(right, std::min(out.width, s.width())) + 7) / 8;
    // The palette is converted once here rather than for each pixel.
    uint32_t rgb[16];
    for (int i = 0; i < 16; ++i) rgb[i] = egaRgb(s.palette[i]);
    for (int y = first; y < end; ++y) {
        uint32_t* p = out.pixels.data() + size_t(y) * out.width + size_t(from) * 8;
        if (s.mode == 16) {
            uint16_t offset = uint16_t(s.displayStart + y * 80 + from);
            for (int xb = from; xb < to; ++xb, ++offset) {
                const uint8_t b0 = s.planes[0][offset], b1 = s.planes[1][offset];
                const uint8_t b2 = s.planes[2][offset], b3 = s.planes[3][offset];
                for (int bit = 7; bit >= 0; --bit)
                    *p++ = rgb[((b0 >> bit) & 1) | ((b1 >> bit) & 1) << 1 | ((b2 >> bit) & 1) << 2 |
                               ((b3 >> bit) & 1) << 3];
            }
        } else if (s.mode == 6) {
            const uint8_t* line = s.b800 + (y & 1) * 8192 + 80 * (y >> 1);
            for (int xb = from; xb < to; ++xb)
                for (int bit = 7; bit >= 0; --bit) *p++ = ((line[xb] >> bit) & 1) ? 0xFFFFFF : 0x000000;
        } else {
            // A cell's glyph row at a time; bit 7 of the attribute blinks, it is no colour.
            const uint8_t* cells = s.b800 + (y / 16) * 160;
            for (int column = from; column < to; ++column) {
                const uint8_t glyph = font::glyphs8x16[cells[2 * column]][y % 16];
                const uint8_t attribute = cells[2 * column + 1];
                const uint32_t lit = rgb[attribute & 0x0F], unlit = rgb[(attribute >> 4) & 0x07];
                for (int bit = 7; bit >= 0; --bit) *p++ = (glyph >> bit) & 1 ? lit : unlit;
            }
        }
    }
}

namespace {
// Whether two byte ranges differ, eight bytes at a time (some C libraries compare a
// byte at a time, and this runs for every row of every frame).
bool bytesDiffer(const uint8_t* a, const uint8_t* b, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        // Copying lets the eight bytes start at any address, where reading through a cast pointer
        // would need alignment.
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return true;
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return true;
    return false;
}

// Whether the displayed bytes of pixel row y differ between two states of the same mode.
bool rowDiffers(const VideoState& a, const VideoState& b, int y) {
    if (a.mode == 16) {
        const uint16_t offset = uint16_t(a.displayStart + y * 80);
        for (int p = 0; p < 4; ++p) {
            // A row of 80 bytes starting beyond 65456 wraps within the plane and is compared byte
            // by byte.
            if (offset <= 65536 - 80) {
                if (bytesDiffer(a.planes[p] + offset, b.planes[p] + offset, 80)) return true;
                continue;
            }
            for (int i = 0; i < 80; ++i)
                if (a.planes[p][uint16_t(offset + i)] != b.planes[p][uint16_t(offset + i)]) return true;
        }
        return false;
    }
    if (a.mode == 6) {
        const int at = (y & 1) * 8192 + 80 * (y >> 1);
        return bytesDiffer(a.b800 + at, b.b800 + at, 80);
    }
    return bytesDiffer(a.b800 + (y / 16) * 160, b.b800 + (y / 16) * 160, 160);
}
}  // namespace

// Searches from the top for the first differing row and from the bottom for the last, so unchanged
// rows between them are included. Text changes in cell rows 3 and 10 give first = 48 and end =
// 176. The cursor's position is not compared.
bool changedRows(const VideoState& before, const VideoState& after, int& first, int& end) {
    const int height = after.height();
    // Any of these can alter every pixel without a byte of video memory changing, so the whole
    // picture counts as changed.
    if (before.mode != after.mode || before.displayStart != after.displayStart ||
        std::memcmp(before.palette, after.palette, sizeof after.palette) != 0) {
        first = 0, end = height;
        return true;
    }
    const int step = after.mode == 3 ? 16 : 1;  // text changes by whole cell rows
    first = 0;
    while (first < height && !rowDiffers(before, after, first)) first += step;
    if (first >= height) {
        first = end = 0;
        return false;
    }
    // Row first is known to differ, so the search upward stops there at the latest and the range
    // is never empty.
    end = height;
    while (end - step > first && !rowDiffers(before, after, end - step)) end -= step;
    return true;
}

// Finds one span of columns that covers the differences in all the given rows, or left = right = 0
// if there are none. Cells 5 and 12 differing give 40 and 104.
void changedColumns(const VideoState& before, const VideoState& after, int first, int end, int& left,
                    int& right) {
    left = right = 0;
    if (before.mode != after.mode || before.displayStart != after.displayStart ||
        std::memcmp(before.palette, after.palette, sizeof after.palette) != 0) {
        right = after.width();
        return;
    }
    // In bytes of a row (text: cells), eight pixels each; lo..hi - 1 differ.
    int lo = 80, hi = 0;
    // Widens the span by one row. Only bytes outside the span found so far are examined, since a
    // difference inside it could not move either end.
    const auto look = [&](const uint8_t* a, const uint8_t* b, int stride) {
        const auto differs = [&](int i) {
            for (int k = i * stride; k < (i + 1) * stride; ++k)
                if (a[k] != b[k]) return true;
            return false;
        };
        for (int i = 0; i < lo; ++i)
            if (differs(i)) {
                lo = i;
                break;
            }
        // Everything below lo has just been found equal, so the search from the right can stop
        // there; if nothing has differed yet, lo is 80 and it does not run.
        for (int i = 79; i >= std::max(hi, lo); --i)
            if (differs(i)) {
                hi = i + 1;
                break;
            }
    };
    first = std::max(first, 0);
    end = std::min(end, after.height());
    for (int y = first; y < end; ++y) {
        if (after.mode == 16) {
            const uint16_t offset = uint16_t(after.displayStart + y * 80);
            for (int p = 0; p < 4; ++p) {
                if (offset <= 65536 - 80) {
                    look(before.planes[p] + offset, after.planes[p] + offset, 1);
                    continue;
                }
                for (int i = 0; i < 80; ++i)  // the row runs across the end of memory
                    if (before.planes[p][uint16_t(offset + i)] != after.planes[p][uint16_t(offset + i)])
                        lo = std::min(lo, i), hi = std::max(hi, i + 1);
            }
        } else if (after.mode == 6) {
            const int at = (y & 1) * 8192 + 80 * (y >> 1);
            look(before.b800 + at, after.b800 + at, 1);
        } else {
            // The test against first keeps a range that begins inside a cell row: from 20, rows
            // 20, 32, 48 and so on are looked at.
            if (y % 16 != 0 && y != first) continue;  // a cell row at a time
            // A stride of 2 makes a character and its attribute count as one column.
            look(before.b800 + (y / 16) * 160, after.b800 + (y / 16) * 160, 2);
        }
    }
    if (lo < hi) left = lo * 8, right = hi * 8;
}

namespace {
// Our pointer: an arrow, black outline (X) around white (O).
const char* const POINTER[] = {
    "X           ", "XX          ", "XOX         ", "XOOX        ", "XOOOX       ", "XOOOOX      ",
    "XOOOOOX     ", "XOOOOOOX    ", "XOOOOOOOX   ", "XOOOOOOOOX  ", "XOOOOOXXXXX ", "XOOXOOX     ",
    "XOX XOOX    ", "XX  XOOX    ", "X    XOOX   ", "     XOOX   ", "      XX    ",
};
}  // namespace

// The arrow's tip is at x, y, and parts beyond the image are clipped. It overwrites the pixels, so
// moving it means rendering what was beneath again.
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

// Rounds up so that the enlarged image is at least as tall as the picture, up to the limit of 6:
// for 480 lines, 350 gives 2 and 200 gives 3.
int wholePixelFactor(int pictureHeight, int imageHeight) {
    if (imageHeight <= 0) return 1;
    return std::clamp((pictureHeight + imageHeight - 1) / imageHeight, 1, 6);
}

namespace {

// Where one output pixel samples the enlarged image: the two source pixels (in the
// image's own pixels) and the weight of the second in 256ths.
struct Tap {
    int first, second, weight;
};

std::vector<Tap> taps(int size, int enlarged, int factor, int out) {
    std::vector<Tap> result(static_cast<size_t>(out));
    const int64_t den = 2 * int64_t(out);
    for (int i = 0; i < out; ++i) {
        // The output pixel's centre, less half a source pixel, clamped at the edge.
        const int64_t num = std::max<int64_t>(0, (2 * int64_t(i) + 1) * enlarged - out);
        const int64_t at = num / den;
        const int weight = int((num - at * den) * 256 / den);
        // At the far edge both samples settle on the last enlarged pixel, so nothing past it is
        // read.
        const int a = int(std::min<int64_t>(at, enlarged - 1)),
                  b = int(std::min<int64_t>(at + 1, enlarged - 1));
        result[size_t(i)] = {std::min(a / factor, size - 1), std::min(b / factor, size - 1), weight};
    }
    return result;
}

// Mixes each colour channel on its own, rounding to nearest through the 128. Weight 0 returns a
// exactly; taps yields at most 255.
uint32_t blend(uint32_t a, uint32_t b, int weight) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = int(a >> shift & 0xFF), cb = int(b >> shift & 0xFF);
        out |= uint32_t((ca * (256 - weight) + cb * weight + 128) >> 8) << shift;
    }
    return out;
}

}  // namespace

// Scales as if the image were first enlarged k times in whole pixels and then smoothly reduced,
// without ever building the enlarged copy. Edges stay sharp because only output pixels that
// straddle two source pixels are blended. The height alone decides k, which serves both
// directions. The output must be a different image from the input, which is still being read while
// the output is filled.
void scaleSharp(const Image& in, int width, int height, Image& out) {
    const int k = wholePixelFactor(height, in.height);
    const std::vector<Tap> across = taps(in.width, in.width * k, k, width);
    const std::vector<Tap> down = taps(in.height, in.height * k, k, height);
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const Tap& row = down[size_t(y)];
        const uint32_t* top = in.pixels.data() + size_t(row.first) * in.width;
        const uint32_t* bottom = in.pixels.data() + size_t(row.second) * in.width;
        uint32_t* dst = out.pixels.data() + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            const Tap& column = across[size_t(x)];
            const uint32_t upper = blend(top[column.first], top[column.second], column.weight);
            const uint32_t lower = blend(bottom[column.first], bottom[column.second], column.weight);
            dst[x] = blend(upper, lower, row.weight);
        }
    }
}

}  // namespace pc

namespace pc {

// The pointer's position is in pixels of the current mode, and text mode shows no arrow.
void renderScreen(const VideoState& s, bool pointerShown, int pointerX, int pointerY, Image& out) {
    renderNative(s, out);
    if (pointerShown && s.mode != 3) drawPointer(out, pointerX, pointerY);
}

// The pointer is drawn before scaling, so it is stretched along with the picture. Each mode ends
// up at 640 x 480.
void renderPicture(const VideoState& s, bool pointerShown, int pointerX, int pointerY, Image& out) {
    Image native;
    renderScreen(s, pointerShown, pointerX, pointerY, native);
    scaleSharp(native, 640, 480, out);
}

}  // namespace pc

namespace pc {

void drawTextCursor(const VideoState& s, Image& native) {
    if (s.mode != 3 || s.cursorRow >= 25 || s.cursorColumn >= 80) return;
    // The pixel index below assumes rows of 640, so an image of another size, such as a scaled
    // one, is left alone.
    if (native.width != 640 || native.height != 400) return;
    const uint8_t attribute = s.b800[(s.cursorRow * 80 + s.cursorColumn) * 2 + 1];
    const uint32_t colour = egaRgb(s.palette[attribute & 0x0F]);
    for (int y = s.cursorRow * 16 + 13; y < s.cursorRow * 16 + 15; ++y)
        for (int x = s.cursorColumn * 8; x < s.cursorColumn * 8 + 8; ++x)
            native.pixels[size_t(y) * 640 + x] = colour;
}

}  // namespace pc
