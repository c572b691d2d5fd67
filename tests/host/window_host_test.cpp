// The window host on SDL's dummy video driver: the program on its own thread ends by
// itself with its status, or at once when the window is closed.
#ifdef ZUVIK_HAVE_SDL
#include "host/sdl/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "pc/machine.h"
#include "screen/services.h"

namespace {

using namespace std::chrono_literals;

struct DummyDrivers : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(DummyDrivers, ProgramStatusComesBack) {
    host::WindowOptions options;
    options.mute = true;
    std::string error;
    int status = host::runWindow(
        options,
        [] {
            screen::regs.ax = 0x10;
            screen::videoBios();
            for (int i = 0; i < 1000; ++i) screen::videoWrite(0xA000, uint16_t(i), 0xAA);
            screen::exitProgram(6);
        },
        error);
    EXPECT_EQ(status, 6) << error;
}

TEST_F(DummyDrivers, ClosingTheWindowEndsAWaitingProgram) {
    host::WindowOptions options;
    std::atomic<bool> waiting{false};
    std::thread closer([&] {
        while (!waiting) std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(100ms);
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    });
    std::string error;
    const auto t0 = std::chrono::steady_clock::now();
    int status = host::runWindow(
        options,
        [&] {
            for (;;) {  // a key wait that no key ends
                waiting = true;
                screen::regs.ax = 0x0600;
                screen::regs.dx = 0x00FF;
                screen::dosCall();
            }
        },
        error);
    closer.join();
    EXPECT_EQ(status, 0) << error;
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);
    EXPECT_EQ(pc::attached(), nullptr);
}

}  // namespace
#endif
