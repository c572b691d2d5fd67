// The video BIOS teletype, cursor and palette calls.
#include <gtest/gtest.h>

#include <string>

#include "host/readback.h"
#include "pc/font.h"
#include "pc/machine.h"
#include "pc/render.h"

namespace {

// Calls an emulated machine's video BIOS through its registers and checks what lands in video
// memory, the cursor and the palette. The helper keeps one machine and one register set, so the
// results of a call can be read from r until the next call loads it again. The tests that use it
// set a mode first, then place the cursor or print; the font test reads the glyph tables directly.
struct Bios {
    pc::Machine m{pc::ClockKind::Virtual};
    pc::Registers r;
    void call(uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
        r.ax = ax;
        r.bx = bx;
        r.dx = dx;
        m.videoBios(r);
    }
    void mode(int n) { call(uint16_t(n)); }
    void cursor(int row, int column) { call(0x0200, 0, uint16_t(row << 8 | column)); }
    void put(const std::string& s, uint8_t colour) {
        // The cast keeps a character above 127 from sign-extending over the 0x0E in AH.
        for (char c : s) call(uint16_t(0x0E00 | uint8_t(c)), colour);
    }
    std::string row(int n) const {
        std::string s;
        for (int c = 0; c < 80; ++c) s += host::cellCharacter(m.video(), c, n);
        return s;
    }
};

TEST(BiosVideo, TeletypeDrawsTheWholeCellInColourOnColourZero) {
    Bios b;
    b.mode(16);
    // A solid cell first: a teletype that drew just the glyph's set bits would leave the others
    // lit.
    for (int p = 0; p < 4; ++p)
        for (int y = 0; y < 14; ++y) b.m.memoryWrite(0xA000, uint16_t(y * 80), 0xFF);
    b.put("A", 10);
    const uint8_t* glyph = pc::font::glyphs8x14['A'];
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pc::pixelColour(b.m.video(), x, y), (glyph[y] >> (7 - x)) & 1 ? 10 : 0);
    EXPECT_EQ(b.m.video().cursorColumn, 1);
}

TEST(BiosVideo, ControlsWrapAndScroll) {
    for (int mode : {3, 6, 16}) {
        Bios b;
        b.mode(mode);
        b.put("first", 15);
        b.put("\rX", 15);    // CR: back to column 0
        b.put("\b\bY", 15);  // BS stops at column 0
        b.put("\a", 15);     // the bell draws nothing
        // CR puts X over the f, giving Xirst; the first BS goes back to column 0, the second stays
        // there, and Y replaces X.
        EXPECT_EQ(b.row(0).substr(0, 6), "Yirst ") << "mode " << mode;
        b.cursor(1, 78);
        b.put("abc", 15);  // c wraps to the next line
        EXPECT_EQ(b.row(1).substr(78), "ab");
        EXPECT_EQ(b.row(2)[0], 'c');
        b.cursor(24, 0);
        b.put("bottom\n", 15);  // LF on the last row scrolls everything up
        EXPECT_EQ(b.row(23).substr(0, 6), "bottom") << "mode " << mode;
        EXPECT_EQ(b.row(24), std::string(80, ' '));
        EXPECT_EQ(b.row(0).substr(78), "ab");  // every row moved up one
        EXPECT_EQ(b.row(1)[0], 'c');
        EXPECT_EQ(b.m.video().cursorRow, 24);
    }
}

TEST(BiosVideo, TextScrollFillsWithTheAttributeAtTheCursor) {
    Bios b;
    b.mode(3);
    b.m.memoryWrite(0xB800, uint16_t((24 * 80 + 5) * 2 + 1), 0x1E);
    b.cursor(24, 5);
    // LF leaves the column at 5, so the new row takes its attribute from the cell marked above;
    // column 70 shows that the fill reaches beyond that cell.
    b.put("\n", 0);
    EXPECT_EQ(b.m.video().b800[(24 * 80 + 70) * 2 + 1], 0x1E);
    EXPECT_EQ(b.m.video().b800[(24 * 80 + 70) * 2], ' ');
}

TEST(BiosVideo, TextModeKeepsTheCellAttribute) {
    Bios b;
    b.mode(3);
    b.m.memoryWrite(0xB800, 1, 0x4F);
    b.put("Z", 2);
    EXPECT_EQ(b.m.video().b800[0], 'Z');
    EXPECT_EQ(b.m.video().b800[1], 0x4F);
}

TEST(BiosVideo, ReadCursorAndReadPaletteLeaveBlAlone) {
    Bios b;
    b.mode(16);
    b.cursor(7, 33);
    b.call(0x0300, 0, 0);
    // DH is row 7 and DL is column 33, 0x21.
    EXPECT_EQ(b.r.dx, 0x0721);
    b.call(0x1000, 0x2A05);  // register 5 = 42
    // BH goes in as 0, so the 42 checked below has to come from the palette register.
    b.call(0x1007, 0x0005);
    EXPECT_EQ(b.r.bl(), 5);
    EXPECT_EQ(b.r.bh(), 42);
    EXPECT_EQ(b.m.video().palette[5], 42);
}

TEST(BiosVideo, FontsAreCodePage437) {
    // Box drawing, the block and the smiley are where a PC has them; space is empty.
    for (int height : {8, 14, 16}) {
        const uint8_t* space = pc::font::glyph(height, ' ');
        const uint8_t* block = pc::font::glyph(height, 219);
        const uint8_t* smiley = pc::font::glyph(height, 1);
        const uint8_t* vertical = pc::font::glyph(height, 179);
        int spaceBits = 0, blockRows = 0, smileyBits = 0;
        for (int y = 0; y < height; ++y) {
            // Adds up whole bytes, so the sum is zero just when each row is empty.
            spaceBits += space[y];
            blockRows += block[y] == 0xFF;
            smileyBits += smiley[y] != 0;
            EXPECT_NE(vertical[y], 0) << "height " << height << " line " << y;
        }
        EXPECT_EQ(spaceBits, 0);
        EXPECT_EQ(blockRows, height);
        EXPECT_GT(smileyBits, height / 2);
    }
}

}  // namespace
