// What the monitor shows of a video state: colours as 0xRRGGBB, the mode's own pixel
// grid (640x350, 640x200, text as 640x400 with 8x16 glyphs), the driver's pointer, and
// the 4:3 picture the window and the screenshots use.
#pragma once
#include <cstdint>
#include <vector>

#include "pc/video.h"

namespace pc {

// A 6-bit EGA colour rgbRGB as 0xRRGGBB.
uint32_t egaRgb(uint8_t colour);

// Colour number (0-15) of a displayed pixel of a graphics mode, display start applied;
// in text mode the colour of that pixel of the 8x16 cell picture. -1 off the screen.
int pixelColour(const VideoState& s, int x, int y);

// The same pixel as shown, 0xRRGGBB.
uint32_t pixelRgb(const VideoState& s, int x, int y);

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
};

// The picture in the mode's own pixels (s.width() x s.height()).
void renderNative(const VideoState& s, Image& out);
// Only rows first to end - 1 of that picture, into an image that already has its size.
void renderRows(const VideoState& s, int first, int end, Image& out);
// Of those rows, only columns left to right - 1 (whole bytes: eight pixels, rounded out).
void renderPart(const VideoState& s, int first, int end, int left, int right, Image& out);
// The rows of the mode's pixels whose shown memory differs from before to after (a
// mode, display start or palette change: all of them), as first to end - 1; false when
// none does. The text cursor is not looked at.
bool changedRows(const VideoState& before, const VideoState& after, int& first, int& end);
// Within rows first to end - 1, the columns (pixels, eight at a time) whose memory differs
// from before to after, as left to right - 1 (all of them where changedRows takes every
// row; left = right = 0 where none does).
void changedColumns(const VideoState& before, const VideoState& after, int first, int end, int& left,
                    int& right);

// The driver's arrow pointer with its tip at (x, y), in the image's pixels.
void drawPointer(Image& image, int x, int y);

// How many times the window enlarges each pixel before it smooths the picture to its
// height: enough whole pixels to cover it, so that lines stay even.
int wholePixelFactor(int pictureHeight, int imageHeight);

// The window's scaling: every pixel enlarged by wholePixelFactor, then bilinear to
// width x height (sampled at pixel centres, edges clamped).
void scaleSharp(const Image& in, int width, int height, Image& out);

}  // namespace pc

namespace pc {

// The mode's own pixels, with the pointer when shown (text mode has none).
void renderScreen(const VideoState& s, bool pointerShown, int pointerX, int pointerY, Image& out);

// The screen as the window shows it: 640x480 (4:3), with the pointer when shown.
void renderPicture(const VideoState& s, bool pointerShown, int pointerX, int pointerY, Image& out);

}  // namespace pc

namespace pc {

// The text cursor blinks about four times a second, as on a PC: on and off this long.
constexpr int TEXT_CURSOR_BLINK_MS = 267;

// Text mode's blinking cursor: an underline in the cell's colour (the window draws it
// in its on phase; screenshots leave it out so they stay the same run after run).
void drawTextCursor(const VideoState& s, Image& native);

}  // namespace pc
