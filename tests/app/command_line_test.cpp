// zuvik's own command line: every mistake is one line on stderr, pointing to --help.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(CommandLine, MistakesAreOneLineAndStatusTwo) {
    const std::string err = std::string(::testing::TempDir()) + "/zuvik_options_" + std::to_string(getpid());
    const char* cases[] = {
        "--scale 9",
        "--scale +3",
        "--scale ' 3'",
        "--scale 3x",
        "--volume -1",
        "--volume 101",
        "--scale",
        "--frobnicate",
        "extra",
        "--headless",
        "--script x.txt",
        "--scale \"$(printf '\\001\\033[2J')\"",  // control bytes are not echoed raw
    };
    for (const char* args : cases) {
        const std::string command =
            std::string(ZUVIK_BINARY_DIR) + "/zuvik " + args + " </dev/null >/dev/null 2>" + err;
        const int raw = std::system(command.c_str());
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        const std::string said = text.str();
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << args;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << args << ": " << said;
        EXPECT_NE(said.find("(see zuvik --help)"), std::string::npos) << args << ": " << said;
        for (size_t i = 0; i + 1 < said.size(); ++i)
            EXPECT_GE(static_cast<unsigned char>(said[i]), 32) << args;
    }
    std::remove(err.c_str());
}

// --version and --help never read the settings file, and a start never hangs on one that
// is a device or a FIFO (a link to /dev/zero once grew to gigabytes).
TEST(CommandLine, VersionReadsNoSettingsFile) {
    const std::string dir = std::string(::testing::TempDir()) + "/zuvik_conf_" + std::to_string(getpid());
    ASSERT_EQ(
        std::system(("mkdir -p " + dir + "/zuvik && ln -sf /dev/zero " + dir + "/zuvik/zuvik.conf").c_str()),
        0);
    const std::string out = dir + "/out";
    const std::string command = "XDG_CONFIG_HOME=" + dir + " timeout 20 " + std::string(ZUVIK_BINARY_DIR) +
                                "/zuvik --version </dev/null >" + out + " 2>&1";
    const int raw = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << text.str();
    EXPECT_EQ(text.str().rfind("zuvik ", 0), 0u) << text.str();
    std::system(("rm -rf " + dir).c_str());
}

}  // namespace
