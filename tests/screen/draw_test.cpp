// Drawing: rectangle colour controls, cells by drawing code and adapter, the palette
// sets, the cropped sprite set and repainting the area a menu covered.
#include <cstring>
#include <vector>

#include "screen/input.h"
#include "screen/pictures.h"
#include "screen/services.h"
#include "screen_fixture.h"

namespace {

using namespace screentest;

TEST_F(ScreenTest, FillRectColourControlsGiveFifteenMinusTheMask) {
    const struct {
        uint16_t control;
        int colour;
    } cases[] = {{0, 15}, {1, 14}, {7, 8}, {10, 5}};
    for (const auto& c : cases) {
        run([&] {
            screen::videoState.videoType = screen::EGA;
            screen::initGraphics();
            screen::fillRect(2, 10, 3, 5, 0xF0, c.control);
            // A plain blit afterwards must not be coloured by what the fill left behind.
            screen::blitBitmap(10, 10, 7, 41, screen::egaGamePicture(0));
        });
        EXPECT_EQ(session.pixel(16, 10), c.colour) << c.control;
        EXPECT_EQ(session.pixel(16 + 3, 14), c.colour) << c.control;
        EXPECT_EQ(session.pixel(16 + 4, 14), 0) << c.control;   // pattern bit 0
        EXPECT_EQ(session.pixel(16 + 24, 15), 0) << c.control;  // below the rectangle
        EXPECT_EQ(session.pixel(80, 10), 0) << c.control;       // the dither's black...
        EXPECT_EQ(session.pixel(81, 10), 8) << c.control;       // ...and grey, unforced
    }
}

// Colour of every pixel of a cell, as one of: a single colour, or -1 when mixed.
int uniformColour(const host::Session& s, int x0, int y0, int w, int h) {
    const int first = s.pixel(x0, y0);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (s.pixel(x, y) != first) return -1;
    return first;
}

TEST_F(ScreenTest, CellsByCodeOnEachAdapter) {
    // Cell (2, 3) of an 8 x 8 board: pixel x 8 + 56, line 2 + 2 x cell height.
    for (int16_t type : {screen::CGA, screen::EGA, screen::VGA}) {
        const bool cga = type == screen::CGA;
        const int h = cga ? 23 : 41, x0 = 64, y0 = 2 + 2 * h;
        auto draw = [&](int16_t code) {
            run([&] {
                gameScreen(type);
                screen::drawCell(2, 3, code);
            });
        };
        SCOPED_TRACE(type);
        draw(rules::EMPTY);
        if (cga) {
            EXPECT_EQ(uniformColour(session, x0, y0, 56, h), 0);
        } else {
            EXPECT_EQ(session.pixel(x0, y0), 0);
            EXPECT_EQ(session.pixel(x0 + 1, y0), 8);
        }
        draw(screen::DRAW_OFF_BOARD);
        if (cga) {
            EXPECT_EQ(session.pixel(x0, y0 + 5), 1);
            EXPECT_EQ(session.pixel(x0 + 1, y0 + 5), 0);
        } else {
            EXPECT_EQ(uniformColour(session, x0, y0, 56, h), 8);
        }
        draw(screen::DRAW_CURSOR);
        if (type == screen::VGA) {
            EXPECT_EQ(session.pixel(x0, y0 + 20), 7);
            EXPECT_EQ(session.pixel(x0 + 1, y0 + 20), 8);
            EXPECT_EQ(session.pixel(x0 + 3, y0 + 20), 15);
        } else {
            EXPECT_EQ(uniformColour(session, x0, y0, 56, h), cga ? 1 : 15);
        }
        // Pieces: the middle of the face is the side's face colour (lit on CGA for White).
        draw(rules::WHITE_MAN);
        EXPECT_EQ(session.pixel(x0 + 14, y0 + (cga ? 7 : 17)), cga ? 1 : 7);
        draw(rules::BLACK_MAN);
        if (!cga) {
            EXPECT_EQ(session.pixel(x0 + 14, y0 + 17), 11);
        }
    }
}

TEST_F(ScreenTest, DrawSquareReadsTheBoardAndDrawsOffBoardCellsSolid) {
    run([] {
        gameScreen(screen::EGA);
        screen::redrawBoard();
    });
    // (1, 1) is unplayable on the standard board; (2, 1) holds a White man; (1, 4) is empty.
    EXPECT_EQ(uniformColour(session, 8, 2, 56, 41), 8);
    EXPECT_EQ(session.pixel(8 + 56 + 14, 2 + 17), 7);
    EXPECT_EQ(session.pixel(8, 2 + 3 * 41), 0);
    EXPECT_EQ(session.pixel(9, 2 + 3 * 41), 8);
    run([] { screen::drawSquareAt(rules::squareAt(2, 1), rules::EMPTY); });
    EXPECT_EQ(session.pixel(8 + 56 + 14, 2 + 17), 8);  // the empty square's dither
}

TEST_F(ScreenTest, PaletteSetsGiveThePiecesTheirColours) {
    const struct {
        int16_t colourSet;
        uint32_t face, rim, frame;
    } cases[] = {{0, 0xAAAA00, 0xAA5500, 0xAA5500}, {16, 0xAA5555, 0x555555, 0xAA5500}};
    for (const auto& c : cases) {
        run([&] {
            gameScreen(screen::VGA);
            screen::playOptions.colourSet = c.colourSet;
            screen::fillRect(70, 100, 1, 1, 0xFF, 0x0B0F);  // colour 11 beside the board ...
            screen::fillRect(71, 100, 1, 1, 0xFF, 0x060F);  // ... and colour 6
            screen::redrawBoard();
        });
        EXPECT_EQ(session.rgb(560, 100), c.face) << c.colourSet;
        EXPECT_EQ(session.rgb(568, 100), c.rim) << c.colourSet;
        EXPECT_EQ(session.rgb(8, 1), c.frame) << c.colourSet;
    }
}

TEST(PaletteTable, HoldsBothSets) {
    const uint8_t first[16] = {0, 1, 2, 3, 4, 20, 20, 7, 56, 57, 58, 6, 60, 61, 62, 63};
    const uint8_t second[16] = {0, 1, 2, 3, 4, 20, 56, 7, 56, 57, 58, 28, 60, 61, 62, 63};
    EXPECT_EQ(std::memcmp(screen::paletteTable, first, 16), 0);
    EXPECT_EQ(std::memcmp(screen::paletteTable + 16, second, 16), 0);
}

TEST_F(ScreenTest, BigBoardsUseTheMiddleOfEachPicture) {
    for (int16_t type : {screen::EGA, screen::CGA}) {
        run([&] { gameScreen(type, 9, 4); });
        const bool cga = type == screen::CGA;
        const int lines = cga ? 23 : 41, croppedLines = cga ? 19 : 34, top = cga ? 2 : 3;
        const int planes = cga ? 1 : 4, size = cga ? 114 : 816;
        for (int slot = 0; slot < (cga ? 4 : 6); ++slot) {
            const uint8_t* full =
                cga ? screen::cgaGamePicture(int16_t(slot)) : screen::egaGamePicture(int16_t(slot));
            const uint8_t* cropped = screen::spriteState.spriteSet + slot * size;
            for (int p = 0; p < planes; ++p)
                for (int y = 0; y < croppedLines; ++y)
                    for (int x = 0; x < 48; ++x) {
                        const bool a = cropped[(p * croppedLines + y) * 6 + x / 8] & (0x80 >> (x % 8));
                        const int fx = x + 4, fy = y + top;
                        const bool b = full[(p * lines + fy) * 7 + fx / 8] & (0x80 >> (fx % 8));
                        ASSERT_EQ(a, b) << type << " slot " << slot << " plane " << p << " " << x << "," << y;
                    }
        }
        for (int i = 0; i < size; ++i)
            ASSERT_EQ(screen::spriteState.spriteSet[6 * size + i], 0xFF) << "slot 6 solid";
    }
}

TEST_F(ScreenTest, RedrawBoardAreaRepaintsTheSquaresUnderTheMenu) {
    run([] {
        gameScreen(screen::EGA);
        screen::fillRect(0, 0, 80, 350, 0xFF, 1);  // everything colour 14
        screen::redrawBoardArea(20, 12);           // 20 / 7 + 1 = 3 columns, 168 / 41 + 1 = 5 rows
    });
    EXPECT_EQ(session.pixel(8 + 2 * 56 + 20, 2 + 4 * 41 + 20), 8);  // (3, 5): off-board, repainted
    EXPECT_EQ(session.pixel(8 + 3 * 56 + 20, 2 + 20), 14);          // (4, 1): left alone
    EXPECT_EQ(session.pixel(8 + 20, 2 + 5 * 41 + 20), 14);          // (1, 6): left alone
    EXPECT_EQ(session.pixel(7, 100), 5);                            // the frame redrawn
}

TEST_F(ScreenTest, RedrawBoardAreaAfterTheMenuLeavesTheScreenAsItWas) {
    // The repaint reaches 12 text rows down; on boards four high that is past the frame,
    // where nothing may be painted.
    const struct {
        int16_t type, width, height;
    } cases[] = {{screen::VGA, 4, 4},  {screen::EGA, 4, 4},  {screen::CGA, 4, 4},
                 {screen::CGA, 10, 4}, {screen::VGA, 10, 4}, {screen::EGA, 8, 8}};
    for (const auto& c : cases) {
        screentest::freshState();
        host::Session s;
        s.run([&] {
            gameScreen(c.type, c.width, c.height);
            screen::redrawBoard();
        });
        const int height = c.type == screen::CGA ? 200 : 350;
        std::vector<int> before;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 640; ++x) before.push_back(s.pixel(x, y));
        s.run([&] {
            const int16_t menuLines = int16_t(9 * screen::videoState.geometry.charHeight + 1);
            screen::fillRect(0, 0, 22, menuLines, 0, 0);  // as the menu erases itself
            screen::redrawBoardArea(20, 12);
        });
        int differ = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 640; ++x) differ += s.pixel(x, y) != before[size_t(y * 640 + x)];
        EXPECT_EQ(differ, 0) << c.type << " " << c.width << "x" << c.height;
    }
}

}  // namespace
