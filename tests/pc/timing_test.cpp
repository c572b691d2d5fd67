// The BIOS tick, the vertical retrace, the speaker and the idle detection.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "pc/clock.h"
#include "pc/machine.h"
#include "pc/virtual_speed.h"

namespace {

TEST(Clock, TicksAtTheTimerRate) {
    EXPECT_EQ(pc::ticksAt(0), 0);
    EXPECT_EQ(pc::ticksAt(pc::NS_PER_SECOND), 18);
    EXPECT_EQ(pc::ticksAt(3600 * pc::NS_PER_SECOND), 65543);  // 1193182 * 3600 / 65536
    // Past a day the count goes on rising: no midnight restart.
    EXPECT_EQ(pc::ticksAt(2 * 86400 * pc::NS_PER_SECOND), 3146085);  // 1193182 * 172800 / 65536
    for (int64_t t : {int64_t(0), int64_t(12345678), int64_t(86400) * pc::NS_PER_SECOND}) {
        int64_t edge = pc::tickEdgeAfter(t);
        EXPECT_GT(edge, t);
        EXPECT_EQ(pc::ticksAt(edge), pc::ticksAt(t) + 1);
        EXPECT_EQ(pc::ticksAt(edge - 1), pc::ticksAt(t));
    }
    // By steps: the first edge that reaches the next multiple of the step, from anywhere
    // inside a tick, on a multiple itself, or just before one.
    const struct {
        int64_t ns, step, ticks;
    } steps[] = {
        {0, 4, 4},
        {pc::tickEdgeAfter(0) - 1, 4, 4},
        {pc::tickEdgeAfter(0, 4), 4, 8},
        {pc::tickEdgeAfter(0, 4) - 1, 4, 4},
        {pc::tickEdgeAfter(0, 8) - 1, 2, 8},
        {int64_t(86400) * pc::NS_PER_SECOND, 4, 1573044},  // 1573042 ticks then
        {12345678, 1, 1},
    };
    for (const auto& c : steps) {
        const int64_t edge = pc::tickEdgeAfter(c.ns, c.step);
        EXPECT_EQ(pc::ticksAt(edge), c.ticks) << c.ns << " by " << c.step;
        EXPECT_LT(pc::ticksAt(edge - 1), c.ticks) << c.ns << " by " << c.step;
    }
}

TEST(Clock, RetraceRateFollowsTheCard) {
    const struct {
        pc::VideoCard card;
        int perSecond;
    } cases[] = {{pc::VideoCard::CGA, 60}, {pc::VideoCard::EGA, 60}, {pc::VideoCard::VGA, 70}};
    for (const auto& c : cases) {
        const int64_t period = pc::retracePeriodNs(c.card);
        int edges = 0;
        bool last = pc::inRetrace(0, period);
        for (int64_t t = 0; t < pc::NS_PER_SECOND; t = pc::retraceEdgeAfter(t, period)) {
            bool now = pc::inRetrace(t, period);
            if (now != last && now) ++edges;
            last = now;
        }
        // Starts inside the first retrace; the last one begins just before 1 s.
        EXPECT_EQ(edges, c.perSecond);
        EXPECT_EQ(pc::retracesBetween(0, pc::NS_PER_SECOND - 1, period), c.perSecond);
        EXPECT_EQ(pc::retracesBetween(period - 1, period, period), 1);
        EXPECT_EQ(pc::retracesBetween(period, 2 * period - 1, period), 0);
        int64_t e = pc::retraceEdgeAfter(100, period);
        EXPECT_NE(pc::inRetrace(e, period), pc::inRetrace(e - 1, period));
    }
}

// Rising edges of the status bit a busy-waiting program sees in one virtual second.
int retracesSeenInASecond(pc::Machine& m) {
    int edges = 0;
    bool bit = m.portRead(0x3DA) & 8;
    const int64_t end = m.nowNs() + pc::NS_PER_SECOND;
    while (m.nowNs() < end) {
        bool now = m.portRead(0x3DA) & 8;
        edges += now && !bit;
        bit = now;
    }
    return edges;
}

TEST(Machine, TheChosenCardPacesTheRetrace) {
    pc::Machine m(pc::ClockKind::Virtual);
    EXPECT_EQ(retracesSeenInASecond(m), 70);  // VGA until the player says otherwise
    m.setVideoCard(pc::VideoCard::CGA);
    EXPECT_EQ(retracesSeenInASecond(m), 60);
    m.setVideoCard(pc::VideoCard::EGA);
    EXPECT_EQ(retracesSeenInASecond(m), 60);
}

TEST(Machine, IdlePollsJumpTheVirtualClockToTheNextEdge) {
    pc::Machine m(pc::ClockKind::Virtual);
    const int64_t period = pc::retracePeriodNs(pc::VideoCard::VGA);
    // Waiting for the retrace bit to change: each wait ends at an edge, and the read that
    // sees it costs one call.
    int changes = 0;
    bool bit = m.portRead(0x3DA) & 8;
    while (changes < 4) {
        bool now = m.portRead(0x3DA) & 8;
        if (now != bit) ++changes, bit = now;
    }
    EXPECT_EQ(m.nowNs(), 2 * period + pc::SERVICE_CALL_NS);
    // A tick wait lands exactly on the tick.
    int32_t t = m.biosTicks();
    while (m.biosTicks() == t) {
    }
    EXPECT_EQ(m.nowNs(), pc::tickEdgeAfter(0) + pc::SERVICE_CALL_NS);
}

// The tick counts a loop sees while it waits for ticks to pass, looking at the bits in
// watched of each read (and at the keys, as the game's waits do), and when it sees each.
std::vector<std::pair<int32_t, int64_t>> ticksSeenWaiting(uint32_t watched) {
    pc::Machine m(pc::ClockKind::Virtual);
    std::vector<std::pair<int32_t, int64_t>> seen;
    const int32_t start = m.biosTicks(watched);
    for (int32_t t = start; t < start + 16; t = m.biosTicks(watched)) {
        if (seen.empty() || seen.back().first != t) seen.emplace_back(t, m.nowNs());
        pc::Registers r;
        r.ax = 0x0600;
        r.dx = 0x00FF;
        m.dos(r);
    }
    return seen;
}

TEST(Machine, AVirtualClockKeepsItsTimeWhateverBitsAreWatched) {
    // (what the replays were recorded with)
    const auto all = ticksSeenWaiting(~0u);
    EXPECT_GE(all.size(), 8u);
    EXPECT_EQ(ticksSeenWaiting(4), all);
}

TEST(Machine, SpeakerChangesAreStampedAndOnlySoundingChangesCount) {
    pc::Machine m(pc::ClockKind::Virtual);
    m.portWrite(0x43, 0xB6);
    m.portWrite(0x42, 0x00);
    m.portWrite(0x42, 0x00);  // count 0 is 65536
    uint8_t saved = m.portRead(0x61);
    m.portWrite(0x61, saved | 3);
    int32_t t = m.biosTicks();
    while (m.biosTicks() < t + 1) {
    }
    m.portWrite(0x43, 0xB6);
    m.portWrite(0x42, 0xE8);
    m.portWrite(0x42, 0x03);  // 1000: a new tone while sounding
    m.portWrite(0x61, saved);
    m.portWrite(0x61, saved | 1);  // the gate alone does not reach the speaker
    auto changes = m.takeSpeakerChanges();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_TRUE(changes[0].sounding);
    EXPECT_EQ(changes[0].divisor, 65536u);
    EXPECT_EQ(changes[0].timeNs, 5 * pc::SERVICE_CALL_NS);  // the fifth call
    EXPECT_EQ(changes[1].divisor, 1000u);
    EXPECT_EQ(changes[1].timeNs, pc::tickEdgeAfter(0) + 4 * pc::SERVICE_CALL_NS);
    EXPECT_FALSE(changes[2].sounding);
    EXPECT_TRUE(m.takeSpeakerChanges().empty());
}

TEST(Machine, DosInputAndMouseDriver) {
    pc::Machine m(pc::ClockKind::Virtual);
    m.pushKey('x');
    m.pushKey(0, 72);
    pc::Registers r;
    std::vector<int> got;
    for (int i = 0; i < 4; ++i) {
        r.ax = 0x0600;
        r.dx = 0x00FF;
        m.dos(r);
        got.push_back(r.al());
    }
    EXPECT_EQ(got, (std::vector<int>{'x', 0, 72, 0}));

    r.ax = 0;
    m.mouseDriver(r);
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.bx, 2);
    EXPECT_FALSE(m.pointerShown());
    r.ax = 1;
    m.mouseDriver(r);
    EXPECT_TRUE(m.pointerShown());
    r.ax = 1;
    m.mouseDriver(r);  // the counter stops at 0: one hide hides again
    r.ax = 2;
    m.mouseDriver(r);
    EXPECT_FALSE(m.pointerShown());
    m.setMouse(700, 300, 2);
    r.ax = 3;
    m.mouseDriver(r);  // text mode: a 640 x 200 grid
    EXPECT_EQ(r.bx, 2);
    EXPECT_EQ(r.cx, 639);
    EXPECT_EQ(r.dx, 199);
}

TEST(Machine, ExitAndQuitUnwindTheProgram) {
    pc::Machine m(pc::ClockKind::Virtual);
    EXPECT_THROW(m.exitProgram(4), pc::ProgramExit);
    EXPECT_EQ(m.exitStatus(), 4);
    m.requestQuit();
    EXPECT_THROW(m.biosTicks(), pc::ProgramQuit);
    EXPECT_THROW(m.memoryWrite(0xB800, 0, 1), pc::ProgramQuit);
}

}  // namespace
