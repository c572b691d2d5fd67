// The script host when things go wrong: bad script files, lines the program never got to,
// input the program leaves unread, long recordings and huge key repeats.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "host/headless/script.h"
#include "host/headless/session.h"
#include "screen/services.h"

namespace {

using screen::serviceState;

std::string tempPath(const std::string& name) {
    return std::string(::testing::TempDir()) + "/zuvik_failures_" + std::to_string(getpid()) + "_" + name;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct ScriptRun {
    int status;
    std::string err;
};

// The real zuvik on a script, as a user runs it; stdin is the given file or nothing.
ScriptRun zuvik(const std::string& script, const std::string& input = "/dev/null") {
    const std::string err = tempPath("stderr");
    const std::string command = std::string(ZUVIK_BINARY_DIR) + "/zuvik --headless --script '" + script +
                                "' <" + input + " >/dev/null 2>" + err;
    const int raw = std::system(command.c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

// Runs under the script host's own function with stderr captured.
ScriptRun inProcess(const std::string& source, const std::function<void()>& program) {
    const std::string script = tempPath("script.txt");
    writeFile(script, source);
    ::testing::internal::CaptureStderr();
    const int status = host::runScript(script, program);
    return {status, ::testing::internal::GetCapturedStderr()};
}

int pollKey() {
    serviceState.regs.ax = 0x0600;
    serviceState.regs.dx = 0x00FF;
    screen::dosCall();
    return screen::serviceState.answer.al();
}

void pollMouse() {
    serviceState.regs.ax = 3;
    screen::mouseDriver();
}

// Text mode, then keys until ESC, which ends with status 7.
void untilEsc() {
    serviceState.regs.ax = 3;
    screen::videoBios();
    while (pollKey() != 27) {
    }
    screen::exitProgram(7);
}

TEST(ScriptFailures, BadScriptFilesAreRefusedWithTwo) {
    const std::string big = tempPath("big.txt");
    writeFile(big, std::string(17 << 20, '#'));
    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {::testing::TempDir(), "is a folder"},
        {tempPath("missing.txt"), "cannot be read"},
        {"/dev/zero", "larger than 16 MiB"},
        {big, "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        const ScriptRun r = zuvik(c.path);
        EXPECT_EQ(r.status, 2) << c.path;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.path << ": " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    std::remove(big.c_str());
}

TEST(ScriptFailures, DashReadsTheScriptFromStandardInput) {
    const std::string input = tempPath("stdin.txt"), text = tempPath("stdin-out.txt");
    writeFile(input, "wait 3000\ntext " + text + "\n");
    std::remove(text.c_str());
    const ScriptRun r = zuvik("-", input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::ifstream(text).good());
}

TEST(ScriptFailures, LinesNeverRunAreNamed) {
    struct Case {
        std::string source;
        int status;
        const char* says;
    };
    const std::string out = tempPath("never.txt");
    const Case cases[] = {
        {"key ESC\nwait 10\ntext " + out + "\nkey a\n", 7,
         "lines 3 to 4 not run: the program ended first (status 7)"},
        {"key x\nquit\ntext " + out + "\n", 0, "line 3 not run: they come after the quit on line 2"},
        {"key ESC\nwait 500\n", 7, ""},  // a wait cut short loses nothing
    };
    for (const Case& c : cases) {
        std::remove(out.c_str());
        const ScriptRun r = inProcess(c.source, untilEsc);
        EXPECT_EQ(r.status, c.status) << c.source;
        EXPECT_EQ(r.err, *c.says ? std::string("zuvik: ") + c.says + "\n" : "") << c.source;
        EXPECT_FALSE(std::ifstream(out).good()) << c.source;
    }
}

TEST(ScriptFailures, InputTheProgramLeavesUnreadStopsTheRunWithItsLine) {
    // The game's right-button menu polls only the mouse: the "a" typed under it waits.
    const std::string script = tempPath("menu.txt");
    writeFile(script,
              "key SPACE\nwait 1500\nkey SPACE\nwait 2500\nmouse 20 20 right\nwait 200\nkey a\n"
              "text " +
                  tempPath("menu-out.txt") + "\nmouse 20 20 none\nquit\n");
    const ScriptRun game = zuvik(script);
    EXPECT_EQ(game.status, 3);
    EXPECT_EQ(game.err,
              "zuvik: line 8 is held back: the program has not read the key of line 7 for 60 s; stopped\n");

    // Like a menu that polls only the mouse: the key of line 2 is never read.
    auto mouseOnly = [] {
        for (;;) pollMouse();
    };
    const ScriptRun r =
        inProcess("mouse 20 20 right\nkey a\nwait 100\ntext " + tempPath("unread.txt") + "\n", mouseOnly);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("line 3 is held back: the program has not read the key of line 2"),
              std::string::npos)
        << r.err;
}

TEST(ScriptFailures, RecordingsPastWhatAWavHoldsAreRefused) {
    const std::string wav = tempPath("long.wav");
    // Ten virtual minutes stream to a file of exactly that length.
    ScriptRun r = inProcess("wait 600000\naudio " + wav + "\n", untilEsc);
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream in(wav, std::ios::binary | std::ios::ate);
    EXPECT_EQ(int64_t(in.tellg()), 44 + int64_t(600) * 44100 * 2);
    // Fourteen hours need more than 4 GiB; three days would overflow a product in ns.
    for (const char* waits : {"wait 50400000\n", "wait 86400000\nwait 86400000\nwait 86400000\n"}) {
        r = inProcess(std::string(waits) + "audio " + wav + "\n", untilEsc);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("cannot write '" + wav + "': File too large"), std::string::npos) << r.err;
    }
    std::remove(wav.c_str());
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define UNDER_SANITIZER 1
#endif
#endif

TEST(ScriptFailures, KeyRepeatsAreNotStoredAsCopies) {
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "an address-space cap does not mix with a sanitizer's shadow memory";
#else
    // 2,000 lines of "key a x10000" under a 512 MiB address-space cap.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit cap{512u << 20, 512u << 20};
        setrlimit(RLIMIT_AS, &cap);
        host::Session s;
        for (int i = 0; i < 2000; ++i) s.key("a", 10000);
        std::string got;
        s.run([&] {
            while (got.size() < 3)
                if (int k = pollKey()) got += char(k);
        });
        _exit(got == "aaa" ? 0 : 1);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
#endif
}

TEST(ScriptFailures, FaultsShowControlBytesEscaped) {
    std::vector<host::ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(host::parseScript(std::string("key a\0b\x1b[2J", 11), commands, error));
    EXPECT_EQ(error, "line 1: unknown key 'a\\x00b\\x1B[2J' (use " + error.substr(error.find("(use ") + 5));
}

}  // namespace
