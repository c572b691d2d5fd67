// zuvik-engine's computer-player commands as a user runs them: search, eval, move, bench
// (its node signature) and selfplay, with their help and refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CommandRun {
    int status;
    std::string out, err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// plain: with the environment that makes it take its builds for every processor.
CommandRun zuvikEngine(const std::string& args, bool plain = false) {
    static int serial = 0;
    const std::string base = ::testing::TempDir() + "/zuvik_engine_cmd_" + std::to_string(getpid()) + "_" +
                             std::to_string(++serial);
    const std::string command = std::string(plain ? "ZUVIK_PLAIN_BUILDS=1 " : "") + ZUVIK_BINARY_DIR +
                                "/zuvik-engine " + args + " >" + base + ".out 2>" + base + ".err";
    const int raw = std::system(command.c_str());
    CommandRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(base + ".out"), readFile(base + ".err")};
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return r;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

}  // namespace

// The quick bench's total: it changes only when the search's tree does, and then on purpose.
constexpr const char* QUICK_BENCH_SIGNATURE = "nodes 233569";

TEST(EngineCommands, QuickBenchKeepsItsSignature) {
    // On the search's build for this processor, and on its build for every processor
    // (rules/processor.h), which this one runs only when told to: the same tree, move for move.
    std::string positions[2];
    for (int plain = 0; plain < 2; ++plain) {
        const CommandRun r = zuvikEngine("bench --quick", plain == 1);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> out = lines(r.out);
        ASSERT_GE(out.size(), 4u);
        const size_t n = out.size();
        EXPECT_EQ(out[n - 4], QUICK_BENCH_SIGNATURE) << "plain " << plain;
        EXPECT_EQ(out[n - 3].rfind("positions ", 0), 0u) << out[n - 3];
        EXPECT_EQ(out[n - 2].rfind("seconds ", 0), 0u) << out[n - 2];
        EXPECT_EQ(out[n - 1].rfind("positions/s ", 0), 0u) << out[n - 1];
        EXPECT_NE(std::stoull(out[n - 3].substr(10)), 0u);
        positions[plain] = out[n - 3];
    }
    EXPECT_EQ(positions[1], positions[0]);
}

TEST(EngineCommands, SearchPrintsTheStepsFigures) {
    const CommandRun start = zuvikEngine("search --iq 30");
    ASSERT_EQ(start.status, 0) << start.err;
    const std::vector<std::string> out = lines(start.out);
    ASSERT_EQ(out.size(), 5u) << start.out;
    const char* keys[] = {"best ", "score ", "nodes ", "maxply ", "count "};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i].rfind(keys[i], 0), 0u) << out[i];
    EXPECT_EQ(out[4], "count 7");

    // A forced jump is chosen unsearched; a blocked side has no move.
    EXPECT_EQ(zuvikEngine("search --iq 40 --fen B:W18:B14").out,
              "best 14-23\nscore 0\nnodes 0\nmaxply 0\ncount 1\n");
    EXPECT_EQ(zuvikEngine("search --iq 40 --fen W:W5:B1").out.substr(0, 10), "best none\n");
    // A KingRace position already decided leaves the search nothing to choose.
    EXPECT_EQ(zuvikEngine("search --iq 5 --variant kingrace --fen B:WK5:B27").out.substr(0, 10),
              "best none\n");
    // Black's crowning wins KingRace at ply 2.
    EXPECT_NE(zuvikEngine("search --iq 5 --variant kingrace --fen B:W5:B27").out.find("score -31998\n"),
              std::string::npos);
}

TEST(EngineCommands, EvalScoresThePositionAsTheRoot) {
    struct Case {
        const char* options;
        const char* expected;
    };
    const Case cases[] = {
        {"", "eval 0\n"},
        {"--fen W:W19,20,21:B14,15,16,K18", "eval -146\n"},
        {"--variant kamikazi --fen W:W19,20,21:B14,15,16,K18", "eval 146\n"},
        {"--variant kamikazi --fen W:W19:B14,15,16,K18", "eval 70\n"},
    };
    for (const Case& c : cases) {
        const CommandRun r = zuvikEngine(std::string("eval ") + c.options);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.expected) << c.options;
    }
}

TEST(EngineCommands, MovePlaysTheComputersCompleteMove) {
    // After 11-15 22-18 every fitting book line goes on with the jump 15-22.
    EXPECT_EQ(zuvikEngine("move --iq 30 --moves \"11-15 22-18\"").out, "move 15x22\n");
    // A double jump is printed with every landing square.
    EXPECT_EQ(zuvikEngine("move --iq 30 --fen B:W15,23,29:B10,1").out, "move 10x19x26\n");
    // The moves may be captures in the same notation; White recaptures.
    const CommandRun recapture = zuvikEngine("move --iq 20 --moves \"11-15 22-18 15x22\"");
    EXPECT_EQ(recapture.status, 0) << recapture.err;
    EXPECT_TRUE(recapture.out == "move 25x18\n" || recapture.out == "move 26x17\n") << recapture.out;
    EXPECT_EQ(zuvikEngine("move --level 0 --fen W:W5:B1").out, "move none\n");
}

TEST(EngineCommands, TheBookTakesOnlyTheSetUpPosition) {
    // The search's answer here is 25-30; the book would open with 11-15.
    EXPECT_EQ(zuvikEngine("move --iq 40 --fen B:W18,19:B11,25").out, "move 25-30\n");
    EXPECT_EQ(zuvikEngine("selfplay --games 1 --iq 40 --max-moves 1 --fen B:W18,19:B11,25").out.substr(0, 13),
              "game 1: 25-30");
    // The set-up written as a FEN is still the set-up: every fitting line jumps 15-22.
    EXPECT_EQ(zuvikEngine("move --iq 30 --fen B:W21-32:B1-12 --moves \"11-15 22-18\"").out, "move 15x22\n");
}

TEST(EngineCommands, MovesPastAFullRecordStillCount) {
    // The record holds 1997 moves; the kings' shuffle fills it and the move is made all the same.
    std::string moves;
    for (int i = 0; i < 499; ++i) moves += "32-28 1-5 28-32 5-1 ";
    moves += "32-28";
    const CommandRun r = zuvikEngine("move --iq 5 --fen W:WK32:BK1 --moves \"" + moves + "\"");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out == "move 1-5\n" || r.out == "move 1-6\n") << r.out;
}

TEST(EngineCommands, SelfplayPlaysCheckedGames) {
    const CommandRun capped = zuvikEngine("selfplay --games 2 --iq 20 --max-moves 12");
    ASSERT_EQ(capped.status, 0) << capped.err;
    const std::vector<std::string> out = lines(capped.out);
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out[0].rfind("game 1: ", 0), 0u);
    std::istringstream moves(out[0].substr(8));
    int count = 0;
    for (std::string m; moves >> m;) ++count;
    EXPECT_EQ(count, 12);
    EXPECT_EQ(out[1], "result 1: unfinished after 12 moves");
    EXPECT_EQ(out[3], "result 2: unfinished after 12 moves");

    // In KingRace the first crowning ends the game.
    const CommandRun small = zuvikEngine("selfplay --games 1 --iq 30 --board 6x6 --variant kingrace");
    ASSERT_EQ(small.status, 0) << small.err;
    EXPECT_NE(small.out.find(" wins after "), std::string::npos) << small.out;
}

TEST(EngineCommands, SelfplayJobsGiveTheSameGamesAsOneJob) {
    // The wall-clock figures differ from run to run; everything else is the games'.
    const auto games = [](const std::string& out) {
        std::string kept;
        for (const std::string& line : lines(out))
            if (line.rfind("mean seconds", 0) != 0) kept += line + "\n";
        return kept;
    };
    for (const char* options : {"--iq 20 --max-moves 40", "--iq 12 --board 6x8 --variant kamikazi",
                                "--iq 15 --max-moves 30 --fen B:W18,19,22,K30:B1-9"}) {
        const std::string base = std::string("selfplay --games 6 ") + options;
        const CommandRun one = zuvikEngine(base + " --jobs 1");
        ASSERT_EQ(one.status, 0) << options << ": " << one.err;
        const std::vector<std::string> out = lines(one.out);
        ASSERT_GE(out.size(), 13u) << one.out;
        // Each game has a random source of its own: they are not all one game.
        std::vector<std::string> moves;
        for (int n = 0; n < 6; ++n) {
            EXPECT_EQ(out[size_t(2 * n)].rfind("game " + std::to_string(n + 1) + ": ", 0), 0u) << one.out;
            moves.push_back(out[size_t(2 * n)].substr(out[size_t(2 * n)].find(':')));
        }
        EXPECT_NE(std::count(moves.begin(), moves.end(), moves[0]), 6) << options << "\n" << one.out;
        EXPECT_EQ(out[12].rfind("games 6: ", 0), 0u) << one.out;
        for (const char* jobs : {" --jobs 2", " --jobs 7"}) {
            const CommandRun many = zuvikEngine(base + jobs);
            EXPECT_EQ(many.status, 0) << options << jobs << ": " << many.err;
            EXPECT_EQ(games(many.out), games(one.out)) << options << jobs;
        }
        // A game is the same whatever number of games is asked for.
        const CommandRun first = zuvikEngine(std::string("selfplay --games 1 ") + options);
        EXPECT_EQ(lines(first.out).at(0), out[0]) << options;
    }
}

TEST(EngineCommands, HelpAndRefusals) {
    for (const char* command : {"search", "eval", "move", "bench", "selfplay"}) {
        const CommandRun help = zuvikEngine(std::string(command) + " --help");
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_EQ(help.out.rfind(std::string("usage: zuvik-engine ") + command, 0), 0u) << help.out;
    }
    const char* refused[] = {
        "search",  // --iq is required
        "search --iq -1",
        "search --iq 10 --frobnicate",
        "eval --board 3x3",
        "move --iq 10 --level 2",               // one or the other
        "move --iq 10 --moves \"11-16 9-14\"",  // the second move is White's: 9 is Black's man
        "move --iq 10 --moves \"11-99\"",
        "move --iq 1 --fen B:W26,27:B22 --moves 22x31x24",  // crowned by the jump: the move ends on 31
        "move --iq 1 --fen W:W9:B6,7 --moves 9x2x11",
        "eval --board 10x10 --fen B:W1-40:B45-50",  // more than the computer's tables hold
        "search --iq 5 --iq 6",
        "search --iq +5",
        "search --iq ' 5'",
        "search --iq 5 --fen \"$(printf 'B:W1:B\\001\\033[31m')\"",  // control bytes are not echoed raw
        "bench --slow",
        "selfplay --iq 10",  // --games is required
        "selfplay --games 0",
    };
    for (const char* args : refused) {
        const CommandRun r = zuvikEngine(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        const std::vector<std::string> err = lines(r.err);
        EXPECT_EQ(err.size(), 1u) << args << ": " << r.err;
        for (size_t i = 0; i + 1 < r.err.size(); ++i)
            EXPECT_GE(static_cast<unsigned char>(r.err[i]), 32) << args;
    }
    EXPECT_NE(zuvikEngine("search --iq 5 --iq 6").err.find("--iq is given twice"), std::string::npos);
    EXPECT_NE(zuvikEngine("move --quiet --quiet").err.find("--quiet is given twice"), std::string::npos);
}
