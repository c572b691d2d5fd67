// The headless session: running a piece of the program, scripted input on the virtual
// clock, and reading the screen back.
#include "host/headless/session.h"

#include <gtest/gtest.h>

#include "screen/services.h"

namespace {

using screen::serviceState;

// AH 0 of the video BIOS sets the mode given in AL, so a mode below 256 leaves the function number
// at 0.
void setMode(int mode) {
    serviceState.regs.ax = uint16_t(mode);
    screen::videoBios();
}

// Row and column count from 0 here, while the session counts from 1: row 2, column 59 is read back
// as row(3) and cellColour(60, 3).
void putText(const char* s, int row, int column, int colour) {
    serviceState.regs.ax = 0x0200;
    serviceState.regs.bx = 0;
    serviceState.regs.dx = uint16_t((row << 8) | column);
    screen::videoBios();
    serviceState.regs.bx = uint16_t(colour);
    // The teletype call moves the cursor on by itself, so the position is set only once.
    for (; *s; ++s) {
        serviceState.regs.ax = uint16_t(0x0E00 | uint8_t(*s));
        screen::videoBios();
    }
}

// Function 6 with DL 0xFF reads without waiting: AL is 0 when no key is there, and also for the
// first byte of an extended key.
int pollKey() {
    serviceState.regs.ax = 0x0600;
    serviceState.regs.dx = 0x00FF;
    screen::dosCall();
    return screen::serviceState.answer.al();
}

// Waits for a key as the program's loops do; collects what it reads.
void readKeys(std::string& got, int count) {
    // Zeros do not count towards n, so with too few scripted keys this loop goes on until the
    // session breaks out of it.
    for (int n = 0; n < count;) {
        int k = pollKey();
        if (k) {
            got += char(k);
            ++n;
        }
    }
}

TEST(Session, TextReadBackInEachMode) {
    for (int mode : {3, 6, 16}) {
        host::Session s;
        auto end = s.run([&] {
            setMode(mode);
            putText("Level: 4", 2, 59, 14);
        });
        EXPECT_EQ(end, host::Session::End::Returned);
        EXPECT_EQ(s.mode(), mode);
        EXPECT_EQ(s.row(3).substr(59, 8), "Level: 4") << "mode " << mode;
        EXPECT_EQ(s.row(1), std::string(80, ' '));
        if (mode == 16) {
            EXPECT_EQ(s.cellColour(60, 3), 14);
            EXPECT_EQ(s.cellColour(1, 1), -1);
        } else if (mode == 3) {
            EXPECT_EQ(s.cellColour(60, 3), 0x07);  // the attribute stays
        }
        EXPECT_EQ(s.text().size(), 81u * 25);
    }
}

TEST(Session, KeysArriveInOrderOnePerPollAndExtendedKeysAsTwoBytes) {
    host::Session s;
    std::string got;
    // Six bytes are left once the 0 of F1 is skipped: a, b, 59 (a semicolon), two returns and 3
    // for Ctrl-C.
    s.type("ab").key("F1").key("RETURN", 2).key("CTRL-C");
    auto end = s.run([&] { readKeys(got, 6); });
    EXPECT_EQ(end, host::Session::End::Returned);
    EXPECT_EQ(got, "ab;\r\r\x03");  // F1 reads as 0 (skipped here), then its scan code 59
}

TEST(Session, ScriptEndsAtTheNextInputPollOnceActionsRunOut) {
    host::Session s;
    s.key("x");
    std::string got;
    auto end = s.run([&] { readKeys(got, 2); });
    EXPECT_EQ(end, host::Session::End::ScriptEnded);
    EXPECT_EQ(got, "x");
}

TEST(Session, WaitLetsVirtualTimePassAndQuitEnds) {
    host::Session s;
    // If the key never comes, -1 fails the lower bound below.
    double keyAt = -1;
    s.wait(1000).key("q").quit();
    std::string got;
    auto end = s.run([&] {
        readKeys(got, 1);
        keyAt = s.seconds();
        // No second key is scripted, so the quit has to end this call.
        readKeys(got, 1);
    });
    EXPECT_EQ(end, host::Session::End::Quit);
    EXPECT_GE(keyAt, 1.0);
    EXPECT_LT(keyAt, 1.1);
}

TEST(Session, ExitProgramIsCaughtWithItsStatus) {
    host::Session s;
    auto end = s.run([] { screen::exitProgram(3); });
    EXPECT_EQ(end, host::Session::End::Exited);
    EXPECT_EQ(s.exitStatus(), 3);
}

TEST(Session, TickWaitsJumpTheVirtualClock) {
    host::Session s;
    int32_t before = 0, after = 0;
    s.run([&] {
        before = screen::biosTicks();
        // 182 ticks at about 18.2 a second make 10 seconds, passed on the virtual clock alone.
        while (screen::biosTicks() < before + 182) {
        }
        after = screen::biosTicks();
    });
    EXPECT_EQ(after - before, 182);
    EXPECT_NEAR(s.seconds(), 10.0, 0.1);
}

TEST(Session, MouseActionIsSeenByADriverRead) {
    host::Session s;
    s.mouse(100, 50, "left").mouse(0, 0, "none");
    std::vector<int> seen;
    s.run([&] {
        setMode(16);
        for (int i = 0; i < 2; ++i) {
            // Function 3 returns the buttons in BX and the position in CX and DX. Each read sees
            // the next scripted action, so the second one gives 0, 0, 0.
            serviceState.regs.ax = 3;
            screen::mouseDriver();
            seen.push_back(screen::serviceState.answer.bx);
            seen.push_back(screen::serviceState.answer.cx);
            seen.push_back(screen::serviceState.answer.dx);
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 100, 50, 0, 0, 0}));
}

TEST(Session, TonesAreTimedByTheVirtualClock) {
    host::Session s;
    s.run([] {
        // 0xB6 sets timer channel 2 to a square wave whose divisor follows low byte first: 0x9C,
        // then 0x04, is 0x049C or 1180. The two low bits of port 0x61 then let the tone through.
        screen::portWriteByte(0x43, 0xB6);
        screen::portWriteByte(0x42, 0x9C);  // 1193182 / 1180 = about 1011 Hz
        screen::portWriteByte(0x42, 0x04);
        screen::portWriteByte(0x61, 3);
        int32_t t = screen::biosTicks();
        // The wait may start anywhere within a tick, so it lasts between one and two ticks of
        // about 55 ms; hence the bounds 0.05 and 0.111.
        while (screen::biosTicks() < t + 2) {
        }
        screen::portWriteByte(0x61, 0);
    });
    auto tones = s.tones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_NEAR(tones[0].frequencyHz, 1193182.0 / 1180, 0.01);
    EXPECT_GT(tones[0].lengthSeconds, 0.05);
    EXPECT_LT(tones[0].lengthSeconds, 0.111);
}

}  // namespace

namespace {

// A loop that redraws between its key polls never idles; time must still pass for it,
// or a script's later actions never come (holding the button on a square with no move
// makes the game loop do just this).
TEST(Session, TimePassesForALoopThatDrawsBetweenPolls) {
    host::Session s;
    int passes = 0;
    s.wait(300).key("x");
    auto end = s.run([&] {
        setMode(3);
        while (pollKey() != 'x') {
            putText("BAD MOVE!", 20, 60, 12);
            ++passes;
        }
    });
    EXPECT_EQ(end, host::Session::End::Returned);
    EXPECT_GE(s.seconds(), 0.3);
    EXPECT_GT(passes, 0);
}

}  // namespace
