// The program on its own thread against a real-time machine, the host on this one:
// input, frames, speaker changes and quit cross between them; a key wakes an idle key
// wait (what that wait costs the processor is scripts/window-idle.sh's to measure).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <set>
#include <thread>

#include "pc/machine.h"
#include "screen/services.h"

namespace {

using namespace std::chrono_literals;

struct Attached {
    pc::Machine machine{pc::ClockKind::Real};
    Attached() {
        machine.setPublishing(true);
        pc::attach(&machine);
    }
    ~Attached() { pc::attach(nullptr); }
};

TEST(Threads, AKeyWakesTheWaitAndFramesAndSoundCross) {
    Attached a;
    std::atomic<int> status{-1};
    std::thread program([&] {
        using screen::serviceState;
        try {
            serviceState.regs.ax = 0x10;
            screen::videoBios();
            for (int i = 0; i < 28000; ++i) screen::videoWrite(0xA000, uint16_t(i), 0xFF);
            screen::portWriteByte(0x43, 0xB6);
            screen::portWriteByte(0x42, 0x00);
            screen::portWriteByte(0x42, 0x10);
            screen::portWriteByte(0x61, 3);
            screen::portWriteByte(0x61, 0);
            for (;;) {  // the program's own kind of wait: a tight poll
                serviceState.regs.ax = 0x0600;
                serviceState.regs.dx = 0x00FF;
                screen::dosCall();
                if (screen::serviceState.answer.al() == 'q') break;
            }
            screen::exitProgram(5);
        } catch (const pc::ProgramExit& e) {
            status = e.status;
        }
    });
    // The host: frames until the drawn one shows, then a key after a while.
    pc::Frame frame;
    uint64_t seen = 0;
    bool drawn = false;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!drawn && std::chrono::steady_clock::now() < deadline) {
        if (a.machine.takeFrame(frame, seen)) {
            seen = frame.sequence;
            drawn = frame.video.mode == 16 && frame.video.planes[3][27999] == 0xFF;
        }
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(drawn);
    std::this_thread::sleep_for(100ms);  // paces: the program well inside its wait
    a.machine.pushKey('q');
    program.join();
    EXPECT_EQ(status, 5);
    auto changes = a.machine.takeSpeakerChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].divisor, 0x1000u);
    EXPECT_LE(changes[0].timeNs, changes[1].timeNs);
}

TEST(Threads, AWaitThatWatchesHighTickBitsSleepsThroughTheOtherTicks) {
    // A loop like the board's: its cursor flashes by bit 2 of the count, so of every four
    // ticks it needs to see one. Woken late (a busy machine) it sees fewer, never more.
    Attached a;
    std::set<int32_t> seen;
    std::thread program([&] {
        const int32_t start = screen::biosTicks(4);
        for (int32_t t = start; t < start + 16; t = screen::biosTicks(4)) {
            seen.insert(t);
            screen::serviceState.regs.ax = 0x0600;
            screen::serviceState.regs.dx = 0x00FF;
            screen::dosCall();
        }
    });
    program.join();
    EXPECT_LE(seen.size(), 16u / 4 + 1);
    EXPECT_GE(seen.size(), 3u);
    int changes = 0;
    for (auto at = seen.begin(); std::next(at) != seen.end(); ++at)
        changes += ((*at ^ *std::next(at)) & 4) != 0;
    EXPECT_EQ(changes, int(seen.size()) - 1);  // each wake came for a new phase of the bit
}

TEST(Threads, QuitEndsAProgramThatNeverWaits) {
    Attached a;
    std::atomic<bool> quit{false}, writing{false};
    std::thread program([&] {
        try {
            for (uint32_t i = 0;; ++i) {
                screen::videoWrite(0xB800, uint16_t(i & 0x3FFF), uint8_t(i));
                if (i == 100000) writing = true;
            }
        } catch (const pc::ProgramQuit&) {
            quit = true;
        }
    });
    while (!writing) std::this_thread::yield();  // the quit must find it in its loop
    a.machine.requestQuit();
    program.join();
    EXPECT_TRUE(quit);
}

TEST(Threads, QuitWakesAnIdleWait) {
    Attached a;
    std::atomic<bool> quit{false};
    std::thread program([&] {
        try {
            int32_t t = screen::biosTicks();
            while (screen::biosTicks() < t + 1000) {  // nearly a minute
            }
        } catch (const pc::ProgramQuit&) {
            quit = true;
        }
    });
    while (!a.machine.programWaiting()) std::this_thread::yield();  // asleep in its wait
    const auto t0 = std::chrono::steady_clock::now();
    a.machine.requestQuit();
    program.join();
    EXPECT_TRUE(quit);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);  // not the whole minute
}

}  // namespace
