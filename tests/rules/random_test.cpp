// The shared random source: its fixed sequence from state 1.
#include "rules/random.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomSource, StartsFromStateOneWithTheKnownSequence) {
    // The source is shared state, so it has to be reset before a fixed sequence can be expected.
    rules::resetRandom();
    const int16_t expected[] = {346, 130, 10982, 1090, 11656};
    for (int16_t value : expected) EXPECT_EQ(rules::nextRandom(), value);
}

TEST(RandomSource, StaysInRangeAndResetRestartsTheSequence) {
    rules::resetRandom();
    int16_t value = 0;
    for (int i = 0; i < 1000; ++i) {
        value = rules::nextRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
    }
    // Pinning a late draw catches a change in the sequence that the first few values would not
    // show.
    EXPECT_EQ(value, 2873);  // the thousandth draw
    rules::resetRandom();
    EXPECT_EQ(rules::nextRandom(), 346);
}

}  // namespace
