// The adapter's character ROM: 256 glyphs in code page 437 order, one byte a line,
// bit 7 the leftmost pixel. Generated at build time from the system's console fonts.
#pragma once
#include <cstdint>

namespace pc::font {

extern const uint8_t glyphs8x8[256][8];    // CGA graphics (mode 6)
extern const uint8_t glyphs8x14[256][14];  // EGA/VGA graphics (mode 16)
extern const uint8_t glyphs8x16[256][16];  // text mode as the window shows it

// The glyph of code c in a font of the given height (8, 14 or 16).
inline const uint8_t* glyph(int height, uint8_t c) {
    return height == 8 ? glyphs8x8[c] : height == 14 ? glyphs8x14[c] : glyphs8x16[c];
}

}  // namespace pc::font
