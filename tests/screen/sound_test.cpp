// Sound and timing on the virtual PC's clock: tone divisors, waits, the sweep and the
// random tones, and that silence keeps the same pacing.
#include "screen/sound.h"

#include <cmath>
#include <ostream>
#include <vector>

#include "rules/random.h"
#include "screen/input.h"
#include "screen/video.h"
#include "screen_fixture.h"

namespace {

using namespace screentest;

constexpr double PIT_HZ = 1193182.0;
constexpr double TICK_SECONDS = 65536.0 / PIT_HZ;
constexpr double RETRACE_SECONDS = 1.0 / 70.0;

// What was heard: a gate opened a few calls before its frequency was set leaves nothing.
std::vector<host::Tone> heard(const host::Session& session) {
    std::vector<host::Tone> tones;
    for (const host::Tone& t : session.tones())
        if (t.lengthSeconds > 1e-4) tones.push_back(t);
    return tones;
}

struct DivisorCase {
    int16_t f;
    double divisor;  // what reaches the timer (0 stands for 65536)
};
std::ostream& operator<<(std::ostream& out, const DivisorCase& c) {
    return out << c.f << " Hz";
}

class ToneDivisor : public ScreenTest, public ::testing::WithParamInterface<DivisorCase> {};

TEST_P(ToneDivisor, SoundsAtTheClockOverTheDivisor) {
    const DivisorCase c = GetParam();
    run([&] { screen::tone(c.f, 4); });
    const auto tones = heard(session);
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_NEAR(tones[0].frequencyHz, PIT_HZ / c.divisor, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToneDivisor,
                         ::testing::Values(DivisorCase{0, 65535},    // no division: the lowest tone
                                           DivisorCase{1000, 1331},  // about 0.9 of the request
                                           DivisorCase{100, 13310},
                                           DivisorCase{21, 63380},   // the last quotient that fits
                                           DivisorCase{20, 1014},    // 66550 cut to 16 bits
                                           DivisorCase{10, 2028}));  // 133100 cut to 16 bits

TEST_F(ScreenTest, WaitTicksReturnsAtOnceForZeroAndNegativeAndWaitsOtherwise) {
    double atZero = 0, atNegative = 0, atFive = 0, start = 0;
    int32_t ticksBefore = 0, ticksAfter = 0;
    run([&] {
        start = session.seconds();
        screen::waitTicks(0);
        atZero = session.seconds();
        screen::waitTicks(-5);
        atNegative = session.seconds();
        ticksBefore = screen::readTicks();
        screen::waitTicks(5);
        ticksAfter = screen::readTicks();
        atFive = session.seconds();
    });
    EXPECT_NEAR(atZero, start, 1e-4);
    EXPECT_NEAR(atNegative, start, 1e-4);
    EXPECT_EQ(ticksAfter - ticksBefore, 5);
    EXPECT_GT(atFive - atNegative, 4 * TICK_SECONDS);
    EXPECT_LE(atFive - atNegative, 5 * TICK_SECONDS + 1e-3);
}

TEST_F(ScreenTest, RetraceIsSeenSoRetraceTimingStaysOn) {
    run([] { screen::calibrateRetrace(); });
    EXPECT_EQ(screen::soundState.retraceTiming, 1);
}

TEST_F(ScreenTest, RisingSweepIsTwentyTwoOneRetraceTonesFromAboutNinetyHertz) {
    run([] { screen::risingSweep(); });
    const auto tones = heard(session);
    ASSERT_EQ(tones.size(), 22u);
    EXPECT_NEAR(tones[0].frequencyHz, PIT_HZ / 13310, 0.01);  // requested 100
    EXPECT_NEAR(tones[21].frequencyHz, PIT_HZ / (1331000 / 1150), 0.01);
    for (size_t i = 0; i < tones.size(); ++i) {
        // The first tone starts mid-frame; every later one lasts one whole frame.
        EXPECT_LE(tones[i].lengthSeconds, RETRACE_SECONDS + 1e-4);
        if (i > 0) {
            EXPECT_GT(tones[i].frequencyHz, tones[i - 1].frequencyHz);
            EXPECT_NEAR(tones[i].lengthSeconds, RETRACE_SECONDS, 1e-4);
        }
    }
}

TEST_F(ScreenTest, TonesLastTheRetracesOfTheChosenCard) {
    const struct {
        int16_t videoType;
        double frameSeconds;
    } cases[] = {{screen::CGA, 1.0 / 60}, {screen::EGA, 1.0 / 60}, {screen::VGA, 1.0 / 70}};
    for (const auto& c : cases) {
        host::Session s;
        s.run([&c] {
            screen::videoState.videoType = c.videoType;
            screen::initGraphics();
            screen::waitRetrace();  // start on the beat
            screen::tone(440, 2);
        });
        const auto tones = heard(s);
        ASSERT_EQ(tones.size(), 1u);
        EXPECT_NEAR(tones[0].lengthSeconds, 2 * c.frameSeconds, 1e-4) << c.videoType;
    }
}

TEST_F(ScreenTest, RandomTonesDrawFiveFrequenciesFromTheSharedSource) {
    run([] { screen::randomTones(); });
    const auto tones = heard(session);
    const int16_t draws[] = {346, 130, 10982, 1090, 11656};  // the first five of the sequence
    ASSERT_EQ(tones.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const int32_t f = draws[i] & 1023;
        EXPECT_NEAR(tones[i].frequencyHz, PIT_HZ / double(uint16_t(1331000 / f)), 0.01) << i;
    }
}

// The same pieces with and without sound: the same time, and silence when off.
TEST(SoundOff, TakesTheSameTimeAndIsSilent) {
    auto timed = [](int16_t sound, double& seconds, size_t& toneCount) {
        screentest::freshState();
        screen::playOptions.sound = sound;
        host::Session session;
        session.run([] {
            screen::tone(440, 3);
            screen::risingSweep();
            screen::randomTones();
        });
        seconds = session.seconds();
        toneCount = heard(session).size();
    };
    double withSound = 0, without = 0;
    size_t tonesWith = 0, tonesWithout = 0;
    timed(1, withSound, tonesWith);
    timed(0, without, tonesWithout);
    EXPECT_EQ(tonesWith, 1u + 22u + 5u);
    EXPECT_EQ(tonesWithout, 0u);
    EXPECT_GT(withSound, 20 * RETRACE_SECONDS);
    EXPECT_NEAR(without, withSound, 1e-6);
}

TEST_F(ScreenTest, WithoutRetraceTimingTonesFollowTheTick) {
    double clickLength = -1, longStart = 0, longEnd = 0;
    run([&] {
        screen::soundState.retraceTiming = 0;
        const double before = session.seconds();
        screen::tone(500, 1);  // half of one retrace rounds to no wait at all
        clickLength = session.seconds() - before;
        longStart = session.seconds();
        screen::tone(500, 3);  // one tick
        longEnd = session.seconds();
        screen::risingSweep();
    });
    EXPECT_NEAR(clickLength, 0.0, 1e-4);
    EXPECT_GT(longEnd - longStart, 0.0);
    EXPECT_LE(longEnd - longStart, TICK_SECONDS + 1e-3);
    EXPECT_NEAR(session.seconds(), longEnd, 1e-4);  // the sweep runs without pauses
}

}  // namespace
