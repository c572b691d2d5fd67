// Video modes and layout: the panel column, cell sizes, the board frame, text-mode
// attributes and the VGA slide.
#include "screen/sound.h"
#include "screen/text.h"
#include "screen_fixture.h"

namespace {

using namespace screentest;

// Each test sets the globals it needs (video type, board size, retrace timing) inside a lambda
// passed to run, then judges by session's pixels, text cells and clock, or by geometry copied out
// of the lambda. Tests with a case table call run once per case, and each of those runs chooses
// its own video type. Where a test calls run twice in a row, the second continues from the screen
// the first left. The slide needs a fixed order: initGraphics, wipeOut, drawing the new page,
// wipeIn.
struct PanelCase {
    int16_t width, height;
    int16_t panelColumn;
};

TEST_F(ScreenTest, PanelColumnFollowsTheBoardWidthWithinFiftySixToSixtyFour) {
    // The expected columns fit board width times cell width in bytes, plus 4, but at least 56: 8x8
    // gives 8 * 7 + 4 = 60, 9x4 gives 9 * 6 + 4 = 58, and 4x4 stays far below and is raised to 56.
    const PanelCase cases[] = {{8, 8, 60}, {10, 10, 64}, {4, 4, 56}, {9, 4, 58}, {10, 4, 64}, {7, 7, 56}};
    for (const PanelCase& c : cases) {
        int16_t column = 0;
        run([&] {
            gameScreen(screen::EGA, c.width, c.height);
            column = screen::videoState.geometry.panelColumn;
        });
        EXPECT_EQ(column, c.panelColumn) << c.width << "x" << c.height;
    }
    for (int16_t width = 4; width <= 10; ++width) {
        int16_t column = 0;
        run([&] {
            gameScreen(screen::CGA, width, 5);
            column = screen::videoState.geometry.panelColumn;
        });
        EXPECT_GE(column, 56);
        EXPECT_LE(column, 64);
    }
}

struct CellCase {
    int16_t type, width, height, titleSet;
    int16_t cellWidth, cellHeight, spriteSize;
};

TEST_F(ScreenTest, CellSizeFollowsTheSpriteSet) {
    // A side of 9 or 10, height as well as width, brings the smaller cells, 6 bytes wide instead
    // of 7; title set 1 gives 3 for 8x8 and 10x10 alike. The sprite size is width times height on
    // CGA (7 * 23 = 161) and four times that on EGA and VGA (7 * 41 * 4 = 1148).
    const CellCase cases[] = {
        {screen::EGA, 8, 8, 0, 7, 41, 1148},  {screen::VGA, 10, 4, 0, 6, 34, 816},
        {screen::EGA, 9, 4, 0, 6, 34, 816},   {screen::EGA, 4, 9, 0, 6, 34, 816},
        {screen::CGA, 8, 8, 0, 7, 23, 161},   {screen::CGA, 4, 10, 0, 6, 19, 114},
        {screen::VGA, 10, 10, 1, 3, 18, 216}, {screen::CGA, 8, 8, 1, 3, 10, 30},
    };
    for (const CellCase& c : cases) {
        screen::ScreenGeometry g{};
        run([&] {
            rules::settings.width = c.width;
            rules::settings.height = c.height;
            screen::videoState.videoType = c.type;
            // No graphics mode is set here: prepareSprites must fill in the geometry from the
            // settings and the video type alone.
            screen::prepareSprites(c.titleSet);
            g = screen::videoState.geometry;
        });
        EXPECT_EQ(g.cellWidth, c.cellWidth) << c.type << " " << c.width << "x" << c.height;
        EXPECT_EQ(g.cellHeight, c.cellHeight) << c.type << " " << c.width << "x" << c.height;
        EXPECT_EQ(g.spriteSize, c.spriteSize) << c.type << " " << c.width << "x" << c.height;
    }
}

struct BoardExtent {
    int16_t type, size;
    int right, bottom;  // first pixel column and line past the board
};

// The frame is one pixel outside the board on each side and leaves the corners open.
TEST_F(ScreenTest, BoardAndFrameCoverTheExpectedPixels) {
    const BoardExtent cases[] = {{screen::EGA, 8, 8 + 448, 2 + 328},
                                 {screen::VGA, 10, 8 + 480, 2 + 340},
                                 {screen::CGA, 8, 8 + 448, 2 + 184},
                                 {screen::CGA, 10, 8 + 480, 2 + 190}};
    for (const BoardExtent& c : cases) {
        run([&] {
            gameScreen(c.type, c.size, c.size);
            screen::redrawBoard();
        });
        const bool cga = c.type == screen::CGA;
        const int lit = cga ? 1 : 5;
        SCOPED_TRACE(testing::Message() << c.type << " " << c.size);
        // Top and bottom: every byte of the line, 0xFF or 0xAA.
        EXPECT_EQ(session.pixel(8, 1), lit);
        // 0xAA lights every other pixel from the left of the byte, so on CGA column 8 is lit and 9
        // dark. As right is a multiple of 8, right - 2 and right - 1 show the same at the end of
        // the line.
        EXPECT_EQ(session.pixel(9, 1), cga ? 0 : lit);
        EXPECT_EQ(session.pixel(c.right - 2, c.bottom), lit);
        EXPECT_EQ(session.pixel(c.right - 1, c.bottom), cga ? 0 : lit);
        // Left: pattern 0x01 (0x02 on CGA) in byte 0; right: 0x80 in the byte past the board.
        EXPECT_EQ(session.pixel(cga ? 6 : 7, 20), lit);
        // The lowest bit of a byte is its rightmost pixel: 0x01 lights column 7 and 0x02 column 6,
        // and the neighbour must stay dark.
        EXPECT_EQ(session.pixel(cga ? 7 : 6, 20), 0);
        EXPECT_EQ(session.pixel(c.right, 20), lit);
        EXPECT_EQ(session.pixel(c.right + 1, 20), 0);
        // The corners stay open.
        EXPECT_EQ(session.pixel(7, 1), 0);
        EXPECT_EQ(session.pixel(c.right, 1), 0);
        EXPECT_EQ(session.pixel(c.right, c.bottom), 0);
        // Nothing of the board below its bottom frame line.
        EXPECT_EQ(session.pixel(100, c.bottom + 1), 0);
    }
}

TEST_F(ScreenTest, FillTextAttributesColoursOneRowOrClearsTheScreen) {
    run([] {
        screen::setVideoMode(3);
        screen::setCursor(1, 24);
        screen::putString("keep me");
        screen::setCursor(1, 25);
        screen::putString("last row");
        // Rows count from 1. For a single row only the attributes change, so the text in it must
        // survive and row 24 keeps 0x07.
        screen::fillTextAttributes(0x1E, 25);
    });
    EXPECT_EQ(columns(session, 25, 1, 8), "last row");
    for (int column = 1; column <= 80; ++column) ASSERT_EQ(session.cellColour(column, 25), 0x1E) << column;
    EXPECT_EQ(session.cellColour(1, 24), 0x07);
    EXPECT_EQ(columns(session, 24, 1, 7), "keep me");

    // Row 0 stands for the whole screen, and here the text is blanked too. Mode 3 is still set
    // from the run before.
    run([] { screen::fillTextAttributes(0x4F, 0); });
    EXPECT_EQ(session.mode(), 3);
    EXPECT_EQ(session.text().find_first_not_of(" \n"), std::string::npos);
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; column += 13) ASSERT_EQ(session.cellColour(column, row), 0x4F);
}

// Draws a marker at the top left and another at the bottom right of the visible page.
void drawMarkers(uint16_t control) {
    // The last argument is not itself a colour number: 1 shows as colour 14 and 10 as colour 5.
    screen::fillRect(0, 0, 2, 4, 0xFF, control);
    screen::fillRect(78, 346, 2, 4, 0xFF, control);
}

TEST_F(ScreenTest, VgaSlideEndsAtDisplayStartZeroWithTheNewPage) {
    double outDone = 0, inDone = 0, start = 0;
    run([&] {
        screen::videoState.videoType = screen::VGA;
        screen::initGraphics();
        drawMarkers(1);  // colour 14 on the old page
        start = session.seconds();
        screen::wipeOut();
        outDone = session.seconds();
        drawMarkers(10);  // colour 5 on the new page, drawn out of sight
    });
    // After the slide out the screen shows only black.
    EXPECT_EQ(session.pixel(0, 0), 0);
    EXPECT_EQ(session.pixel(639, 349), 0);
    run([&] {
        const double before = session.seconds();
        screen::wipeIn();
        inDone = session.seconds() - before;
    });
    EXPECT_EQ(session.pixel(0, 0), 5);
    EXPECT_EQ(session.pixel(639, 349), 5);
    EXPECT_EQ(session.pixel(20, 20), 0);
    // 44 retraces each way.
    EXPECT_NEAR(outDone - start, 44 / 70.0, 2 / 70.0);
    EXPECT_NEAR(inDone, 44 / 70.0, 2 / 70.0);
}

TEST_F(ScreenTest, VgaSlideWithoutRetraceTimingHasTheSameEndState) {
    double took = 0;
    run([&] {
        // With this at 0 the slide must not wait for the retrace: both wipes together have to take
        // less than one, against 88 with timing on.
        screen::soundState.retraceTiming = 0;
        screen::videoState.videoType = screen::VGA;
        screen::initGraphics();
        const double before = session.seconds();
        screen::wipeOut();
        drawMarkers(10);
        screen::wipeIn();
        took = session.seconds() - before;
    });
    EXPECT_EQ(session.pixel(0, 0), 5);
    EXPECT_EQ(session.pixel(639, 349), 5);
    EXPECT_LT(took, 1 / 70.0);
}

TEST_F(ScreenTest, EgaAndCgaWipeInChangesNothing) {
    for (int16_t type : {screen::EGA, screen::CGA}) {
        // Starts at -1, so the check for a time near zero fails if the lambda never gets to set
        // it.
        double took = -1;
        run([&] {
            screen::videoState.videoType = type;
            screen::initGraphics();
            screen::wipeOut();
            screen::fillRect(0, 0, 2, 4, 0xFF, 10);
            const double before = session.seconds();
            screen::wipeIn();
            took = session.seconds() - before;
        });
        EXPECT_EQ(session.pixel(0, 0), type == screen::CGA ? 1 : 5);
        EXPECT_NEAR(took, 0.0, 1e-6);
    }
}

}  // namespace
