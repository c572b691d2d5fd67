// The play options' start values.
#include "rules/play_options.h"

#include <gtest/gtest.h>

#include "rules/board.h"

namespace {

TEST(PlayOptions, StartValues) {
    // These three are moved away from the values expected below (9 against 4, 0 against 1, 16
    // against 0), so their checks pass only if resetRulesState writes them.
    rules::playOptions.level = 9;
    rules::playOptions.sound = 0;
    rules::playOptions.colourSet = 16;
    rules::resetRulesState();
    const rules::PlayOptions& o = rules::playOptions;
    EXPECT_EQ(o.level, 4);
    EXPECT_EQ(o.twoPlayer, 0);
    EXPECT_EQ(o.sound, 1);
    EXPECT_EQ(o.colourSet, 0);
    EXPECT_EQ(o.cursorFlashing, 1);
    EXPECT_EQ(o.autoPlay, 0);
    EXPECT_EQ(o.mouseUse, 1);
    EXPECT_EQ(o.bookUse, 1);
}

}  // namespace
