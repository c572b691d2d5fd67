// The adapter: plane writes through map mask and set/reset, display start, mode set.
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/render.h"

namespace {

struct PlaneWrite {
    uint8_t mapMask, setReset, enable, cpu;
    uint8_t expected[4];  // the byte in each plane afterwards (planes start at 0x5A)
};

TEST(VideoAdapter, PlaneWritesFollowMapMaskAndSetReset) {
    const PlaneWrite cases[] = {
        {0x0F, 0x00, 0x00, 0xC3, {0xC3, 0xC3, 0xC3, 0xC3}},  // plain write to all planes
        {0x04, 0x00, 0x00, 0xC3, {0x5A, 0x5A, 0xC3, 0x5A}},  // one plane only
        {0x0F, 0x05, 0x0F, 0xC3, {0xFF, 0x00, 0xFF, 0x00}},  // colour forced on every plane
        {0x0F, 0x00, 0x01, 0xC3, {0x00, 0xC3, 0xC3, 0xC3}},  // forced 0 on plane 0 only
        {0x0A, 0x0F, 0x0F, 0x00, {0x5A, 0xFF, 0x5A, 0xFF}},  // mask still limits the planes
    };
    for (const PlaneWrite& c : cases) {
        pc::Machine m(pc::ClockKind::Virtual);
        pc::Registers r;
        r.ax = 0x0010;
        m.videoBios(r);
        m.portWriteWord(0x3C4, 0x0F02);
        for (int p = 0; p < 4; ++p) {
            m.portWriteWord(0x3C4, uint16_t((1 << p) << 8 | 2));
            m.memoryWrite(0xA000, 100, 0x5A);
        }
        m.portWriteWord(0x3C4, uint16_t(c.mapMask << 8 | 2));
        m.portWriteWord(0x3CE, uint16_t(c.setReset << 8 | 0));
        m.portWriteWord(0x3CE, uint16_t(c.enable << 8 | 1));
        m.memoryWrite(0xA000, 100, c.cpu);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(m.video().planes[p][100], c.expected[p])
                << "mask " << int(c.mapMask) << " enable " << int(c.enable) << " plane " << p;
    }
}

TEST(VideoAdapter, DisplayStartWrapsAt64K) {
    pc::Machine m(pc::ClockKind::Virtual);
    pc::Registers r;
    r.ax = 0x0010;
    m.videoBios(r);
    m.memoryWrite(0xA000, 0, 0x80);      // pixel 0 of offset 0, colour 15
    m.memoryWrite(0xA000, 65535, 0x01);  // the last pixel of the last byte
    const uint16_t start = 37536;        // 65536 - 28000, as the slide uses
    m.portWriteWord(0x3D4, uint16_t((start >> 8) << 8 | 0x0C));
    m.portWriteWord(0x3D4, uint16_t((start & 0xFF) << 8 | 0x0D));
    EXPECT_EQ(m.video().displayStart, start);
    // Offset 0 is shown 28000 bytes = 350 lines further down: just off the page.
    EXPECT_EQ(pc::pixelColour(m.video(), 0, 0), 0);
    m.portWriteWord(0x3D4, 0xFF0C);
    m.portWriteWord(0x3D4, 0xFF0D);  // start 65535: line 0 shows the last byte, then offset 0
    EXPECT_EQ(pc::pixelColour(m.video(), 7, 0), 15);
    EXPECT_EQ(pc::pixelColour(m.video(), 8, 0), 15);
    EXPECT_EQ(pc::pixelColour(m.video(), 9, 0), 0);
}

TEST(VideoAdapter, ModeSetClearsAndResetsPaletteCursorAndStart) {
    pc::Machine m(pc::ClockKind::Virtual);
    pc::Registers r;
    r.ax = 0x0010;
    m.videoBios(r);
    m.memoryWrite(0xA000, 5, 0xFF);
    r.ax = 0x1000;
    r.bx = 0x3F02;  // palette register 2 = white
    m.videoBios(r);
    r.ax = 0x0200;
    r.bx = 0;
    r.dx = 0x0A0B;
    m.videoBios(r);
    m.portWriteWord(0x3D4, 0x120C);
    r.ax = 0x0010;
    m.videoBios(r);
    const pc::VideoState& v = m.video();
    EXPECT_EQ(v.planes[0][5], 0);
    EXPECT_EQ(v.palette[2], 2);
    EXPECT_EQ(v.palette[6], 20);
    EXPECT_EQ(v.palette[8], 56);
    EXPECT_EQ(v.cursorRow, 0);
    EXPECT_EQ(v.cursorColumn, 0);
    EXPECT_EQ(v.displayStart, 0);
    r.ax = 0x0003;
    m.videoBios(r);
    EXPECT_EQ(m.video().b800[0], ' ');
    EXPECT_EQ(m.video().b800[1], 0x07);
}

TEST(VideoAdapter, Mode6IsInterlacedAtB800) {
    pc::Machine m(pc::ClockKind::Virtual);
    pc::Registers r;
    r.ax = 0x0006;
    m.videoBios(r);
    m.memoryWrite(0xB800, 80 * 3, 0x80);         // line 6
    m.memoryWrite(0xB800, 8192 + 80 * 3, 0x01);  // line 7, pixel 7
    EXPECT_EQ(pc::pixelColour(m.video(), 0, 6), 1);
    EXPECT_EQ(pc::pixelColour(m.video(), 7, 7), 1);
    EXPECT_EQ(pc::pixelColour(m.video(), 0, 7), 0);
    EXPECT_EQ(pc::pixelRgb(m.video(), 0, 6), 0xFFFFFFu);
    m.memoryWrite(0xA000, 0, 0xFF);  // nothing is mapped at A000 in this mode
    EXPECT_EQ(m.memoryRead(0xA000, 0), 0xFF);
}

TEST(VideoAdapter, EgaColoursThroughThePalette) {
    EXPECT_EQ(pc::egaRgb(0), 0x000000u);
    EXPECT_EQ(pc::egaRgb(1), 0x0000AAu);
    EXPECT_EQ(pc::egaRgb(20), 0xAA5500u);  // brown
    EXPECT_EQ(pc::egaRgb(56), 0x555555u);
    EXPECT_EQ(pc::egaRgb(63), 0xFFFFFFu);
}

}  // namespace
