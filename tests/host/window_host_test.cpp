// The window host on SDL's dummy video driver: the program on its own thread ends by
// itself with its status, or at once when the window is closed; its last page stays
// until a key; F12 never stops the game, whatever the pictures folder is.
#ifdef ZUVIK_HAVE_SDL
#include "host/sdl/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "pc/machine.h"
#include "screen/input.h"
#include "screen/services.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct DummyDrivers : ::testing::Test {
    void SetUp() override {
        // Set before a test opens its window, since SDL reads these names when it starts up its
        // video and audio. The 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

// Zeroes the event first so that the unset fields hold no leftovers. SDL copies it into its queue,
// so the local may go away, and threads other than the window's may push as well.
void pushEvent(Uint32 type, SDL_Keycode key = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void drawSomething() {
    screen::serviceState.regs.ax = 0x10;
    screen::videoBios();
    // Mode 0x10 has 80 bytes to a row, so 1000 bytes fill twelve and a half rows: enough that the
    // page does not count as blank.
    for (int i = 0; i < 1000; ++i) screen::videoWrite(0xA000, uint16_t(i), 0xAA);
}

// A key wait that no key ends; waiting turns true once the program is in it.
void waitForever(std::atomic<bool>& waiting) {
    // There is no way out in the loop itself; it is left by the exception that ends the program
    // when the window closes.
    for (;;) {
        waiting = true;
        screen::serviceState.regs.ax = 0x0600;
        screen::serviceState.regs.dx = 0x00FF;
        screen::dosCall();
    }
}

TEST_F(DummyDrivers, ProgramStatusComesBack) {
    host::WindowOptions options;
    options.mute = true;
    // Without this the drawn page would stay up waiting for a key that nobody presses here.
    options.quitAtEnd = true;
    std::string error;
    int status = host::runWindow(
        options,
        [] {
            drawSomething();
            screen::exitProgram(6);
        },
        error);
    EXPECT_EQ(status, 6) << error;
}

TEST_F(DummyDrivers, LastPageStaysUntilAKeyUnlessBlankOrQuitAtEnd) {
    struct Case {
        const char* what;
        bool drawn, quitAtEnd, staysOpen;
    };
    const Case cases[] = {
        {"a page on the screen", true, false, true},
        {"--quit-at-end", true, true, false},
        {"a blank screen", false, false, false},
    };
    for (const Case& c : cases) {
        host::WindowOptions options;
        options.mute = true;
        options.quitAtEnd = c.quitAtEnd;
        // Shared with the player thread: kept is set by the callback given to runWindow, returned
        // once runWindow is done. Whichever comes first ends the player's wait.
        std::atomic<bool> returned{false}, kept{false};
        // The window either keeps the page (and then a key closes it) or returns by itself.
        std::thread player([&] {
            // The limit only bounds the player's wait.
            const auto deadline = std::chrono::steady_clock::now() + 60s;
            while (!kept && !returned && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(5ms);
            // The key is sent only once the page is being kept, so it closes the window and cannot
            // be taken by the program as input.
            if (kept) pushEvent(SDL_KEYDOWN, SDLK_a);
        });
        std::string error;
        int status = host::runWindow(
            options,
            [&] {
                if (c.drawn) {
                    drawSomething();
                } else {  // as after Ctrl-C: back in text mode, nothing written
                    screen::serviceState.regs.ax = 0x0003;
                    screen::videoBios();
                }
                screen::exitProgram(6);
            },
            error, [&] { kept = true; });
        // Has to come before the join, or in the cases that close by themselves the player would
        // sit out its whole minute.
        returned = true;
        player.join();
        EXPECT_EQ(status, 6) << c.what << error;
        EXPECT_EQ(kept, c.staysOpen) << c.what;
    }
}

TEST_F(DummyDrivers, ClosingTheWindowEndsAWaitingProgram) {
    host::WindowOptions options;
    std::atomic<bool> waiting{false};
    std::thread closer([&] {
        while (!waiting) std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(100ms);  // paces: the program well inside its wait
        pushEvent(SDL_QUIT);
    });
    std::string error;
    const auto t0 = std::chrono::steady_clock::now();
    int status = host::runWindow(
        options, [&] { waitForever(waiting); }, error);
    closer.join();
    // A program ended by closing the window never gave a status of its own; the host reports 0 for
    // it.
    EXPECT_EQ(status, 0) << error;
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);
    // The machine lives no longer than the run, so it must no longer be attached once runWindow
    // has returned.
    EXPECT_EQ(pc::attached(), nullptr);
}

TEST_F(DummyDrivers, VolumeKeysAreTheWindowsOwnAndChangeNothingMuted) {
    for (bool mute : {false, true}) {
        host::WindowOptions options;
        options.quitAtEnd = true;
        options.mute = mute;
        std::atomic<bool> waiting{false};
        std::thread player([&] {
            while (!waiting) std::this_thread::sleep_for(5ms);
            // Three ways up and two ways down, on the main keys and the number pad, all with Ctrl
            // held.
            for (SDL_Keycode k : {SDLK_EQUALS, SDLK_PLUS, SDLK_KP_PLUS, SDLK_MINUS, SDLK_KP_MINUS}) {
                SDL_Event e{};
                e.type = SDL_KEYDOWN;
                e.key.keysym.sym = k;
                e.key.keysym.mod = KMOD_LCTRL;
                SDL_PushEvent(&e);
            }
            // Typed characters arrive as text events, apart from key presses. This one is queued
            // after the volume keys, so it is the first key the program sees only if none of those
            // were passed on.
            SDL_Event text{};
            text.type = SDL_TEXTINPUT;
            text.text.text[0] = 'a';
            SDL_PushEvent(&text);
        });
        std::string error;
        int firstKey = -1;
        const int status = host::runWindow(
            options,
            [&] {
                for (;;) {
                    waiting = true;
                    // The poll gives 0 while no key is there, so the loop goes on until something
                    // reaches the program.
                    if (const common::KeyCode k = screen::pollKey()) {
                        firstKey = k;
                        screen::exitProgram(0);
                    }
                }
            },
            error);
        player.join();
        EXPECT_EQ(status, 0) << error;
        EXPECT_EQ(firstKey, 'a');
        // Each step is 10: from 40, three up and two down make 50. When muted the volume stays at
        // 40. The result is read from options, which runWindow updates in place.
        EXPECT_EQ(options.volume, mute ? 40 : 40 + 30 - 20) << mute;  // up three steps, down two
    }
}

TEST_F(DummyDrivers, AClickInOneBatchOfEventsReachesTheProgram) {
    // Press and release queued together, as a quick click arrives: the window passes on
    // each as it came, not the button state by the time it looks.
    host::WindowOptions options;
    options.quitAtEnd = true;
    // The player waits for reading before it clicks, so that the click falls while the program is
    // polling; sawPress tells it that the click got through.
    std::atomic<bool> reading{false}, sawPress{false};
    std::thread player([&] {
        while (!reading) std::this_thread::sleep_for(5ms);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = e.button.y = 100;
            SDL_PushEvent(&e);
        }
        // A click that never shows ends the test anyway.
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        while (!sawPress && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
        // Ends the run when the press was missed, so the test fails at its last check and does not
        // hang.
        if (!sawPress) pushEvent(SDL_QUIT);
    });
    std::string error;
    host::runWindow(
        options,
        [&] {
            drawSomething();
            screen::serviceState.regs.ax = 1;  // show the pointer
            screen::mouseDriver();
            for (;;) {
                reading = true;
                screen::serviceState.regs.ax = 3;
                screen::mouseDriver();
                // Bit 0 of BX is the left button. The release is already queued behind the press,
                // so this is seen only if the host hands the two on one after the other.
                if (screen::serviceState.answer.bx & 1) {
                    sawPress = true;
                    screen::exitProgram(0);
                }
            }
        },
        error);
    player.join();
    EXPECT_TRUE(sawPress) << error;
}

// Presses F12 in a running game with XDG_PICTURES_DIR set, then closes the window;
// returns what the host said on stderr.
std::string pressF12(const std::string& picturesDir) {
    // Set before the window opens and removed after it closes, so that later tests do not inherit
    // the folder.
    setenv("XDG_PICTURES_DIR", picturesDir.c_str(), 1);
    host::WindowOptions options;
    options.mute = true;
    std::atomic<bool> waiting{false};
    std::thread player([&] {
        while (!waiting) std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(50ms);  // paces: the game's picture drawn first
        pushEvent(SDL_KEYDOWN, SDLK_F12);
        // Events are taken in the order they were queued, so the quit cannot overtake the
        // screenshot.
        pushEvent(SDL_QUIT);  // handled after the screenshot
    });
    std::string error;
    // Capturing starts before the window runs and ends after the player has joined, so the whole
    // session's messages are in the returned text.
    testing::internal::CaptureStderr();
    const int status = host::runWindow(
        options,
        [&] {
            drawSomething();
            waitForever(waiting);
        },
        error);
    player.join();
    unsetenv("XDG_PICTURES_DIR");
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << error;
    return said;
}

// Local time in the form used in screenshot names, for example 20300102-030405; that is 15
// characters and the closing zero, well within the buffer.
std::string stampNow(int plusSeconds) {
    char stamp[32];
    std::time_t t = std::time(nullptr) + plusSeconds;
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    return stamp;
}

TEST_F(DummyDrivers, F12SavesOrSaysWhyAndPlayGoesOn) {
    const fs::path root = fs::temp_directory_path() / ("zuvik-f12-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "other");
    std::ofstream(root / "file") << "not a folder";
    // A link that points to itself: following it never reaches a folder, so making ZUVIK inside it
    // must fail.
    fs::create_directory_symlink(root / "loop", root / "loop");
    fs::create_directories(root / "linked");
    // Here the folder itself can be written, but the ZUVIK in it is a link to "other", which must
    // not be followed.
    fs::create_directory_symlink(root / "other", root / "linked" / "ZUVIK");
    fs::create_directories(root / "locked");
    fs::permissions(root / "locked", fs::perms::none);
    fs::create_directories(root / "planted" / "ZUVIK");
    // The second in which F12 will be handled is not known in advance, so names for this second
    // and the four after it are all taken.
    for (int s = 0; s < 5; ++s)  // dangling links under the names F12 would choose
        fs::create_symlink(root / "other" / ("victim" + std::to_string(s)),
                           root / "planted" / "ZUVIK" / ("zuvik-" + stampNow(s) + ".png"));

    struct Case {
        const char* what;
        fs::path folder;
        // False expects a message on stderr and a game that went on until it was closed; pressF12
        // checks that second part through the status of 0.
        bool saved;
    };
    const Case cases[] = {
        {"a plain folder, made", root / "pictures", true},
        {"a planted link under the name", root / "planted", true},
        {"a symbolic link loop", root / "loop", false},
        {"a file on the way", root / "file" / "pictures", false},
        {"a name over 255 characters", root / std::string(300, 'a'), false},
        {"ZUVIK/ a link to elsewhere", root / "linked", false},
        {"a folder without permission", root / "locked", geteuid() == 0},  // root may write anyway
    };
    for (const Case& c : cases) {
        const std::string said = pressF12(c.folder.string());
        if (!c.saved) {
            EXPECT_NE(said.find("zuvik: cannot save a screenshot in "), std::string::npos)
                << c.what << ": " << said;
            continue;
        }
        const size_t at = said.find("zuvik: saved ");
        // Stops here if nothing was saved, because the path below is cut out from this position.
        ASSERT_NE(at, std::string::npos) << c.what << ": " << said;
        // The 13 is the length of "zuvik: saved " with its last space; the path runs from there to
        // the end of the line.
        const std::string path = said.substr(at + 13, said.find('\n', at) - at - 13);
        EXPECT_EQ(fs::path(path).parent_path(), c.folder / "ZUVIK") << c.what;
        EXPECT_FALSE(fs::is_symlink(path)) << c.what;
        std::ifstream png(path, std::ios::binary);
        char signature[4] = {};
        png.read(signature, 4);
        // The first byte of a PNG file is not a letter, and the next three spell PNG, so the
        // comparison starts at the second.
        EXPECT_EQ(std::string(signature + 1, 3), "PNG") << c.what;
    }
    // Covers both link cases at once: the dangling links in "planted" and the ZUVIK link in
    // "linked" all lead into this folder.
    EXPECT_TRUE(fs::is_empty(root / "other"));  // nothing written through a link
    // Gives the locked folder its rights back so that remove_all can look inside and delete it.
    fs::permissions(root / "locked", fs::perms::owner_all);
    fs::remove_all(root);
}

}  // namespace
#endif
