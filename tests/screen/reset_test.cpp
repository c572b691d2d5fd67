// Resetting the screen layer returns every module's state, the service register blocks
// included, so that nothing one test sets leaks into the next.
#include "screen/reset.h"

#include <gtest/gtest.h>

#include "screen/draw.h"
#include "screen/input.h"
#include "screen/services.h"
#include "screen/sound.h"
#include "screen/text.h"
#include "screen/video.h"

TEST(ScreenReset, EveryModuleBackToItsStart) {
    screen::regs.bx = 0x000C;  // a text colour
    screen::answer.ax = 0x1234;
    screen::lastKey = 27;
    screen::videoType = screen::VGA;
    screen::videoBase = screen::SEGMENT_A000;
    screen::geometry.panelColumn = 3;
    screen::spriteSet[100] = 0xFF;
    screen::columnCounter = 9;
    screen::retraceTiming = 0;
    screen::resetScreenState();
    EXPECT_EQ(screen::regs.bx, 0);
    EXPECT_EQ(screen::answer.ax, 0);
    EXPECT_EQ(screen::lastKey, 0);
    EXPECT_EQ(screen::videoType, screen::CGA);
    EXPECT_EQ(screen::videoBase, screen::SEGMENT_B800);
    EXPECT_EQ(screen::geometry.panelColumn, screen::ScreenGeometry{}.panelColumn);
    EXPECT_EQ(screen::spriteSet[100], 0);
    EXPECT_EQ(screen::columnCounter, 0);
    EXPECT_EQ(screen::retraceTiming, 1);
}
