// zuvik-engine as a user runs it: perft, moves, the help and the refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "rules/board.h"
#include "verify/perft.h"

namespace {

// Runs the zuvik-engine binary through the shell and compares its exit status, output and error
// text with what a user should get. engine() redirects both streams to files and hands their text
// back in an EngineRun. Most answers are written out in the tests; perft's modes are held against
// a plain run, and perft on other boards against the rules library called in this process. The
// last test builds its own command, because its output has to go to /dev/full.
struct EngineRun {
    int status;
    std::string out, err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

EngineRun engine(const std::string& args) {
    // ctest runs the tests of this file side by side, each in its own process: name the
    // capture files after the process so that they never share one.
    const std::string stem = ::testing::TempDir() + "/zuvik_engine_" + std::to_string(::getpid());
    const std::string out = stem + "_out.txt", err = stem + "_err.txt";
    const std::string command =
        std::string(ZUVIK_BINARY_DIR) + "/zuvik-engine " + args + " >" + out + " 2>" + err;
    // The exit status is only defined for a normal exit; anything else becomes -1, which no test
    // here accepts.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

}  // namespace

TEST(EngineCli, PerftFromTheStart) {
    const EngineRun r = engine("perft 6");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "perft 1 7\nperft 2 49\nperft 3 302\nperft 4 1469\nperft 5 7361\nperft 6 36768\n36768\n");
    EXPECT_EQ(r.err, "");
}

TEST(EngineCli, PerftTableThreadsAndStepsGiveTheSameCounts) {
    // A small table, so that positions fight for its slots; threads, with it and without;
    // the search's own steps.
    for (const char* position :
         {"", "--board 10x10 --men 15", "--fen W:WK6,10,11,15,18,22:BK27,1,3,9,14,17"}) {
        // The plain run is the yardstick: table, threads and steps may change how the positions
        // are counted, but not a byte of the output.
        const EngineRun plain = engine(std::string("perft 7 ") + position);
        ASSERT_EQ(plain.status, 0) << plain.err;
        for (const char* mode : {"--hash 1", "--threads 4", "--threads 3 --hash 1", "--steps"}) {
            const EngineRun other = engine(std::string("perft 7 ") + mode + " " + position);
            EXPECT_EQ(other.status, 0) << other.err;
            EXPECT_EQ(other.out, plain.out) << mode << " " << position;
        }
    }
}

TEST(EngineCli, PerftDivideListsEachFirstMoveThenTheCounts) {
    const std::string counts = "perft 1 7\nperft 2 49\nperft 3 302\n302\n";
    // The moves come in ascending order, unlike those of the moves command, and add up to the
    // count of the last depth: 48 + 4 * 40 + 2 * 47 = 302.
    const std::string divided =
        "9-13 48\n9-14 40\n10-14 40\n10-15 40\n11-15 40\n11-16 47\n12-16 47\n" + counts;
    for (const char* mode : {"", " --threads 3", " --hash 1 --threads 2"}) {
        const EngineRun r = engine(std::string("perft 3 --divide") + mode);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, divided) << mode;
    }
    // A capture's whole chain names the move.
    const EngineRun chains = engine("perft 1 --divide --fen B:W18,27,19,26:B14,15");
    // 15x22x31 and 15x24x31 start and end on the same squares; only the square between tells them
    // apart. At depth 1 each chain counts once.
    EXPECT_EQ(chains.out, "14x23x30 1\n14x23x32 1\n15x22x31 1\n15x24x31 1\nperft 1 4\n4\n");
}

TEST(EngineCli, PerftOnOtherBoardsUsesTheirSettings) {
    struct Case {
        const char* options;
        int16_t w, h, men, corner;
    } cases[] = {{"--board 6x7 --corner 1", 6, 7, 0, 1}, {"--board 10x10 --men 15", 10, 10, 15, 0}};
    for (const auto& c : cases) {
        const EngineRun r = engine(std::string("perft 4 ") + c.options);
        ASSERT_EQ(r.status, 0) << r.err;
        rules::resetRulesState();
        rules::settings.width = c.w;
        rules::settings.height = c.h;
        rules::settings.cornerShape = c.corner;
        // 0 men stands for the board's own number. defaultMen takes no arguments and works from
        // the settings, so it has to come after the size is set and before setUpGame.
        if (c.men) {
            rules::settings.menPerSide = c.men;
        } else {
            rules::defaultMen();
        }
        rules::setUpGame(rules::gamePosition);
        const uint64_t leaves = rules::perft(rules::gamePosition, 4);
        // The count has to appear twice, on its depth's line and alone on the next; the newline
        // after it keeps a longer number from matching.
        EXPECT_NE(r.out.find("perft 4 " + std::to_string(leaves) + "\n" + std::to_string(leaves) + "\n"),
                  std::string::npos)
            << c.options << ": " << r.out;
    }
}

TEST(EngineCli, PerftFromAFen) {
    // Black's man on 14 must take 18, though the man on 1 could step.
    const EngineRun r = engine("perft 2 --fen B:W18,K30:B1,14");
    ASSERT_EQ(r.status, 0) << r.err;
    // Ten characters take in the end of the line, so that a count such as 12 would not pass for 1.
    EXPECT_EQ(r.out.substr(0, 10), "perft 1 1\n");
}

TEST(EngineCli, MovesInGenerationOrder) {
    EngineRun r = engine("moves");
    EXPECT_EQ(r.status, 0);
    // The order itself is fixed: Black's men are taken from square 9 up, White's further down from
    // 24 down, and each man's higher target comes first.
    EXPECT_EQ(r.out, "9-14\n9-13\n10-15\n10-14\n11-16\n11-15\n12-16\ncapturesOnly 0\n");
    r = engine("moves --fen B:W18:B1,14");
    // A jump is printed with a hyphen here; capturesOnly 1 tells that only captures are listed,
    // which is why the man on 1 has no move in the list.
    EXPECT_EQ(r.out, "14-23\ncapturesOnly 1\n");
    r = engine("moves --fen W:W21-32:B1-12");
    EXPECT_EQ(r.out, "24-20\n24-19\n23-19\n23-18\n22-18\n22-17\n21-17\ncapturesOnly 0\n");
    r = engine("moves --board 8x8 --men 16");
    // 16 men a side fill all 32 squares, so nobody can move.
    EXPECT_EQ(r.out, "capturesOnly 0\n");
}

TEST(EngineCli, HelpAndVersion) {
    EngineRun r = engine("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("  perft "), std::string::npos);
    EXPECT_NE(r.out.find("  moves "), std::string::npos);
    r = engine("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("zuvik-engine ", 0), 0u);
    r = engine("perft --help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: zuvik-engine perft DEPTH [--threads N] [--hash MB] [--divide] [--steps] "
                         "[position options]"),
              std::string::npos);
    EXPECT_NE(r.out.find("--fen FEN"), std::string::npos);
}

TEST(EngineCli, BadUsageIsOneLineAndStatus2) {
    const char* cases[] = {
        "",
        "frobnicate",
        "perft",
        "perft 0",
        "perft x",
        "perft 100",
        "perft 3 --depth 4",
        "perft 3 4",
        "perft 3 --hash",
        "perft 3 --hash 1x",
        "perft 3 --hash 70000",
        "perft 3 --steps --hash 1",
        "perft 3 --steps --threads 2",
        "perft 3 --threads 0",
        "perft 3 --threads 257",
        "moves --board 12x8",
        "moves --men",
        "moves --fen B:W5,5:B1",
        "moves --fen 'B:W1:B40'",
        "moves --variant misere",
        "moves extra",
    };
    for (const char* c : cases) {
        const EngineRun r = engine(c);
        EXPECT_EQ(r.status, 2) << c;
        EXPECT_EQ(r.out, "") << c;
        // A call without arguments is only held to status 2 and an empty output. For the others
        // the first newline must be the last character: one line, and a finished one.
        if (*c) {
            ASSERT_FALSE(r.err.empty()) << c;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c << ": " << r.err;
        }
    }
}

TEST(EngineCli, OutputThatCannotBeWrittenIsAFailure) {
    // /dev/full takes nothing: every command says so and ends with 1, a long one as soon as
    // its first game is lost rather than after all of them.
    const std::string games = std::string(ZUVIK_TEST_DATA) + "/cli/fixtures/acf-games-1-50.pdn";
    // GAMES is replaced by the fixture's path before the command runs.
    const char* commands[] = {"--version",      "--help",
                              "perft 3",        "perft --help",
                              "moves",          "eval",
                              "search --iq 10", "move --iq 10",
                              "bench --quick",  "selfplay --games 2 --quiet",
                              "replay GAMES",   "analyse GAMES --iq 5"};
    const std::string err = ::testing::TempDir() + "/zuvik_full_" + std::to_string(::getpid()) + ".txt";
    for (std::string c : commands) {
        if (c.find("GAMES") != std::string::npos) c.replace(c.find("GAMES"), 5, games);
        const int raw = std::system(
            (std::string(ZUVIK_BINARY_DIR) + "/zuvik-engine " + c + " >/dev/full 2>" + err).c_str());
        const std::string said = slurp(err);
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << c << ": " << said;
        EXPECT_NE(said.find(": cannot write the output: No space left on device\n"), std::string::npos)
            << c << ": " << said;
        // analyse must stop before it reports its first game as done.
        EXPECT_EQ(said.find("analysed 1 of"), std::string::npos) << said;
    }
}
