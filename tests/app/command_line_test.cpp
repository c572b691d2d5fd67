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

}  // namespace
