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
    screen::serviceState.regs.bx = 0x000C;  // a text colour
    screen::serviceState.answer.ax = 0x1234;
    screen::inputState.lastKey = 27;
    screen::videoState.videoType = screen::VGA;
    screen::videoState.videoBase = screen::SEGMENT_A000;
    screen::videoState.geometry.panelColumn = 3;
    screen::spriteState.spriteSet[100] = 0xFF;
    screen::textState.columnCounter = 9;
    screen::soundState.retraceTiming = 0;
    screen::resetScreenState();
    EXPECT_EQ(screen::serviceState.regs.bx, 0);
    EXPECT_EQ(screen::serviceState.answer.ax, 0);
    EXPECT_EQ(screen::inputState.lastKey, 0);
    EXPECT_EQ(screen::videoState.videoType, screen::CGA);
    EXPECT_EQ(screen::videoState.videoBase, screen::SEGMENT_B800);
    EXPECT_EQ(screen::videoState.geometry.panelColumn, 60);  // the panel of the 8-wide board at the start
    EXPECT_EQ(screen::spriteState.spriteSet[100], 0);
    EXPECT_EQ(screen::textState.columnCounter, 0);
    EXPECT_EQ(screen::soundState.retraceTiming, 1);
}
