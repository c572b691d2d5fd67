// The speaker's sound: the square wave's pitch, its timing and its soft edges.
#include "host/speaker_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int RATE = 48000;
constexpr int64_t MS = 1'000'000;

std::vector<float> render(const std::vector<pc::SpeakerChange>& changes, int64_t lengthNs) {
    host::SpeakerSynth synth(RATE, 0.5f);
    for (const pc::SpeakerChange& c : changes) synth.add(c);
    std::vector<float> out(size_t(lengthNs * RATE / 1'000'000'000));
    synth.render(0, out.data(), int(out.size()));
    return out;
}

int signChanges(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0) && s[i] != 0;
    return n;
}

TEST(SpeakerSynth, ToneHasItsPitchAndLastsAsLongAsHeld) {
    // 1193182 / 1193 = about 1000 Hz from 10 ms to 110 ms.
    auto s = render({{10 * MS, 1193, true}, {110 * MS, 1193, false}}, 200 * MS);
    const size_t start = 10 * RATE / 1000, end = 110 * RATE / 1000;
    for (size_t i = 0; i < start; ++i) ASSERT_EQ(s[i], 0.0f) << i;
    // Two sign changes a period: about 200 in the 100 ms.
    EXPECT_NEAR(signChanges(s, start, end), 200, 3);
    float peak = 0;
    for (size_t i = start; i < end; ++i) peak = std::max(peak, std::fabs(s[i]));
    EXPECT_NEAR(peak, 0.5f, 0.1f);
    for (size_t i = end + RATE / 200; i < s.size(); ++i) ASSERT_EQ(s[i], 0.0f) << i;
}

TEST(SpeakerSynth, StartsSoftlyAndRunsOnAcrossAPitchChange) {
    auto s = render({{0, 2386, true}, {50 * MS, 1193, true}}, 100 * MS);
    EXPECT_LT(std::fabs(s[0]), 0.05f);  // no click at the start
    // No gap where the tone changes: the wave keeps its full height around 50 ms.
    const size_t at = 50 * RATE / 1000;
    float around = 0;
    for (size_t i = at - 48; i < at + 48; ++i) around = std::max(around, std::fabs(s[i]));
    EXPECT_GT(around, 0.4f);
    EXPECT_NEAR(signChanges(s, at, at + RATE / 20), 100, 3);  // 1000 Hz in the second half
}

TEST(SpeakerSynth, InaudiblyHighDivisorsAreSilentNotAliased) {
    auto s = render({{0, 10, true}}, 20 * MS);  // 119 kHz
    for (float v : s) ASSERT_EQ(v, 0.0f);
}

TEST(SpeakerSynth, TonesOfAChangeSequence) {
    auto tones = host::tonesOf(
        {{0, 1000, true}, {5 * MS, 2000, true}, {9 * MS, 2000, false}, {20 * MS, 500, true}}, 30 * MS);
    ASSERT_EQ(tones.size(), 3u);
    EXPECT_DOUBLE_EQ(tones[0].lengthSeconds, 0.005);
    EXPECT_NEAR(tones[1].frequencyHz, 596.591, 0.001);
    EXPECT_DOUBLE_EQ(tones[1].lengthSeconds, 0.004);
    EXPECT_DOUBLE_EQ(tones[2].startSeconds, 0.020);
    EXPECT_DOUBLE_EQ(tones[2].lengthSeconds, 0.010);  // still sounding: until the end
}

}  // namespace
