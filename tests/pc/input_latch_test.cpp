// What the program sees of input and the retrace when it looks late or rarely: a quick
// click between two reads, a press it was not looking for, a wait woken late.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "pc/clock.h"
#include "pc/machine.h"
#include "pc/virtual_speed.h"

namespace {

int readButtons(pc::Machine& m) {
    pc::Registers r;
    r.ax = 3;
    m.mouseDriver(r);
    return r.bx;
}

TEST(MouseLatch, APressShowsAtTheNextReadOnlyWhileRecent) {
    const struct {
        const char* what;
        uint64_t movesBetween;  // the program's work between the click and its read
        int first, second;      // the buttons of the next two reads
    } cases[] = {
        {"a quick click", 0, 1, 0},
        {"read a tick later", pc::NS_PER_SECOND / 18 / pc::SEARCH_MOVE_NS, 1, 0},
        {"read a second later", pc::NS_PER_SECOND / pc::SEARCH_MOVE_NS, 0, 0},
    };
    for (const auto& c : cases) {
        pc::Machine m(pc::ClockKind::Virtual);
        m.setMouse(10, 10, 1);
        m.setMouse(10, 10, 0);
        m.compute(c.movesBetween);
        EXPECT_EQ(readButtons(m), c.first) << c.what;
        EXPECT_EQ(readButtons(m), c.second) << c.what;
    }
    // A button still held reads as held; the latch adds nothing to it.
    pc::Machine m(pc::ClockKind::Virtual);
    m.setMouse(0, 0, 2);
    EXPECT_EQ(readButtons(m), 2);
    m.setMouse(0, 0, 3);
    m.setMouse(0, 0, 2);
    EXPECT_EQ(readButtons(m), 3);
    EXPECT_EQ(readButtons(m), 2);
}

TEST(VirtualClock, CountsTheProgramsWorkNeverTheHostsTime) {
    pc::Machine m(pc::ClockKind::Virtual);
    const int64_t start = m.nowNs();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the host busy elsewhere
    m.portWrite(0x61, 0);
    EXPECT_EQ(m.nowNs() - start, pc::SERVICE_CALL_NS);
    for (int i = 0; i < 256; ++i) m.memoryWrite(0xB800, uint16_t(i), 0);
    EXPECT_EQ(m.nowNs() - start, pc::SERVICE_CALL_NS + 256 * pc::MEMORY_WRITE_NS);
    m.compute(1000);
    EXPECT_EQ(m.nowNs() - start, pc::SERVICE_CALL_NS + 256 * pc::MEMORY_WRITE_NS + 1000 * pc::SEARCH_MOVE_NS);
}

// Rising edges of the status bit in a burst of back-to-back reads.
int risesInABurst(pc::Machine& m, bool& bit) {
    int rises = 0;
    for (int i = 0; i < 12; ++i) {
        const bool now = m.portRead(0x3DA) & 8;
        rises += now && !bit;
        bit = now;
    }
    return rises;
}

TEST(RetraceWait, AWaitWokenLateSeesTheRetracesItSleptThrough) {
    const int64_t period = pc::retracePeriodNs(pc::VideoCard::VGA);
    const auto sleep = std::chrono::nanoseconds(3 * period);  // at least three retraces begin
    {
        pc::Machine m(pc::ClockKind::Real);
        bool bit = m.portRead(0x3DA) & 8;
        std::this_thread::sleep_for(sleep);
        const int rises = risesInABurst(m, bit);
        EXPECT_GE(rises, 3);
        EXPECT_LE(rises, int(pc::Machine::MISSED_RETRACES_KEPT) + 1);
    }
    {
        // A tone set just before the wait: the same.
        pc::Machine m(pc::ClockKind::Real);
        m.portWrite(0x61, 3);
        bool bit = m.portRead(0x3DA) & 8;
        m.portWrite(0x61, 0);
        std::this_thread::sleep_for(sleep);
        EXPECT_GE(risesInABurst(m, bit), 3);
    }
    {
        // Drawing between two reads is the program's own lateness: no catching up.
        pc::Machine m(pc::ClockKind::Real);
        bool bit = m.portRead(0x3DA) & 8;
        std::this_thread::sleep_for(sleep);
        m.memoryWrite(0xB800, 0, 0);
        // At most the retraces that really begin during the burst: one, unless a loaded
        // machine stops this thread in the middle of it.
        const auto t0 = std::chrono::steady_clock::now();
        const int rises = risesInABurst(m, bit);
        const int64_t burstNs = std::chrono::nanoseconds(std::chrono::steady_clock::now() - t0).count();
        EXPECT_LE(rises, 1 + burstNs / period);
    }
}

}  // namespace
