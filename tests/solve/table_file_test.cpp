// Table files read back only whole and unaltered, and only for their own board; and the
// command stops cleanly at its limits.
#include "solve/table_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solve_fixture.h"

using namespace solve;

namespace {

// Two layers are tested: writeTables and readTables called directly on solved 4x4 boards, and the
// zuvik-engine command run through the shell and judged by exit status and captured output. The
// direct tests save a table, damage its bytes and read it back; the command tests compare printed
// text, so rewording a message in the engine breaks them. The command tests need the engine built
// in ZUVIK_BINARY_DIR. Temporary names carry the process id, which keeps test processes running
// side by side off each other's files.
std::string temporaryPath(const std::string& name) {
    return ::testing::TempDir() + "/solve_" + std::to_string(::getpid()) + "_" + name;
}

// A file that can't be opened gives an empty vector, not an error.
std::vector<char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}
// Replaces the whole file. The stream is a temporary, closed at the end of the statement, so the
// bytes are written out before anything reads the path again.
void writeAll(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// setUpBoard resets the global rules, so each call leaves them set for its own variant. The 2 and
// 4 are the men a side and the pieces in all.
Tables solved4x4(int variant) {
    const Geometry g = solve_test::setUpBoard(4, 4, 0, variant);
    Tables t(g, 2, 4);
    Limits limits;
    Budget budget(limits);
    std::string reached;
    // GoogleTest's ASSERT macros return without a value and so can't be used in a function that
    // returns Tables; after a failure here the caller still goes on with the tables.
    EXPECT_TRUE(t.build(budget, reached)) << reached;
    return t;
}

struct EngineRun {
    int status;
    std::string out, err;
};
// The arguments go to the shell as they are, split at spaces. Each run overwrites the same two
// output files, so they are read back before returning and runs within one process must not
// overlap.
EngineRun engine(const std::string& args) {
    const std::string out = temporaryPath("out.txt"), err = temporaryPath("err.txt");
    const int raw = std::system(
        (std::string(ZUVIK_BINARY_DIR) + "/zuvik-engine " + args + " >" + out + " 2>" + err).c_str());
    auto text = [](const std::string& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // std::system returns a wait status, not the exit code itself, hence the macros. -1 stands for
    // a shell that did not exit normally and matches no status expected here.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text(out), text(err)};
}

}  // namespace

TEST(TableFile, ReadBackWholeAndRefusedWhenCutAlteredOrForAnotherBoard) {
    const Tables t = solved4x4(0);
    const std::string path = temporaryPath("table.zvt");
    std::string error;
    ASSERT_TRUE(writeTables(t, path, error)) << error;
    const std::vector<char> whole = readAll(path);

    Tables back(t.geometry(), 2, 4);
    ASSERT_TRUE(readTables(back, path, error)) << error;
    EXPECT_EQ(back.values(), t.values());

    struct Case {
        const char* what;
        std::vector<char> bytes;
        const char* says;
    };
    std::vector<char> cut(whole.begin(), whole.end() - 100);
    std::vector<char> altered = whole;
    // Flips a single bit and keeps the length, so the size check can't notice it and the checksum
    // has to.
    altered[whole.size() / 2] ^= 4;
    std::vector<char> longer = whole;
    longer.push_back(0);
    const std::vector<Case> cases = {{"cut", cut, "truncated"},
                                     {"altered", altered, "checksum"},
                                     {"longer", longer, "truncated or padded"},
                                     {"empty", {}, "not a table file"}};
    for (const Case& c : cases) {
        writeAll(path, c.bytes);
        // Fresh tables for each case, so nothing from an earlier read can affect the result.
        Tables again(t.geometry(), 2, 4);
        EXPECT_FALSE(readTables(again, path, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        // The message must stay on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }

    // The undamaged file is put back first, so that only the different variant can be the reason
    // for the refusal.
    writeAll(path, whole);
    Tables kamikazi = solved4x4(1);
    EXPECT_FALSE(readTables(kamikazi, path, error));
    EXPECT_NE(error.find("another board"), std::string::npos) << error;
    std::remove(path.c_str());
}

TEST(SolveCommand, TablesWrittenReadAndRefused) {
    const std::string dir = temporaryPath("dir");
    ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
    const EngineRun first = engine("solve --board 4x4 --variant kamikazi --table " + dir);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("written"), std::string::npos);
    const EngineRun search = engine("solve --board 4x4 --variant kamikazi");
    ASSERT_EQ(search.status, 0) << search.err;
    // The same command as the first run, but the directory now holds the table, so it is read
    // instead of solved again.
    const EngineRun second = engine("solve --board 4x4 --variant kamikazi --table " + dir);
    EXPECT_NE(second.out.find("read"), std::string::npos);
    // The table and the search give the same value and best move.
    auto valueAndBest = [](const std::string& out) {
        // Keeps the text from the value up to the line of play. What is printed before it about
        // the table file, and the line itself, may differ between the two runs.
        const size_t v = out.find("value "), b = out.find("\nline");
        return out.substr(v, b - v);
    };
    EXPECT_EQ(valueAndBest(second.out), valueAndBest(search.out));

    const std::string file = dir + "/4x4-corner0-kamikazi-men2.zvt";
    std::vector<char> bytes = readAll(file);
    // With no bytes read, size() - 1 below would wrap round to a huge number.
    ASSERT_FALSE(bytes.empty());
    bytes.resize(bytes.size() - 1);
    writeAll(file, bytes);
    const EngineRun cut = engine("solve --board 4x4 --variant kamikazi --table " + dir);
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("truncated"), std::string::npos) << cut.err;
    EXPECT_EQ(std::count(cut.err.begin(), cut.err.end(), '\n'), 1) << cut.err;
    std::system(("rm -rf " + dir).c_str());
}

TEST(SolveCommand, StopsCleanlyAtItsLimits) {
    struct Case {
        const char* options;
        const char* out;  // how the output starts
        bool handsOver;
    };
    // Out of memory, the walk hands over to the proof search (here with no room left either);
    // out of time, or with the search named, it stops there.
    for (const Case& c :
         {Case{"--board 4x6 --max-memory 5", "search compact stopped: walked ", true},
          Case{"--board 4x6 --max-memory 5 --search compact", "stopped: walked ", false},
          Case{"--max-memory 40", "stopped: walked ", false},  // 8x8: too big for the proof search
          Case{"--max-time 1", "stopped: walked ", false}}) {
        const EngineRun r = engine(std::string("solve --endgame 0 ") + c.options);
        EXPECT_EQ(r.status, 1) << c.options;
        // rfind with position 0 can match only at the very start, so this tests how the output
        // begins.
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << c.options << ": " << r.out;
        // Compared with handsOver, so the hand-over text must be there in the first case and
        // absent in the others.
        EXPECT_EQ(r.out.find("the proof search instead\nstopped: the memory limit leaves no room") !=
                      std::string::npos,
                  c.handsOver)
            << c.options << ": " << r.out;
    }
    const EngineRun table = engine("solve --board 8x8 --max-memory 100 --table " + ::testing::TempDir());
    EXPECT_EQ(table.status, 1);
    EXPECT_NE(table.out.find("more than the memory limit"), std::string::npos) << table.out;
    // A bad directory is reported on standard error, while reaching a limit is reported on
    // standard output; both exit with 1.
    const EngineRun nowhere = engine("solve --board 4x4 --table /nonexistent");
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.err, "zuvik-engine solve: --table /nonexistent: no such directory\n");
}

TEST(SolveCommand, GameOverAndOneMoveWins) {
    // White to move with no piece: lost, and in kamikazi won; Black one capture from the end.
    EXPECT_NE(engine("solve --board 4x4 --fen W:W:B5").out.find("value loss in 0"), std::string::npos);
    EXPECT_NE(engine("solve --board 4x4 --variant kamikazi --fen W:W:B5").out.find("value win in 0"),
              std::string::npos);
    // Black's man on 1 takes White's only piece on 4 and lands on 6, which ends the game in one
    // move.
    const EngineRun capture = engine("solve --board 4x4 --fen B:W4:B1");
    EXPECT_NE(capture.out.find("value win in 1\nbest 1x6\nline 1x6 (game over)"), std::string::npos)
        << capture.out;
}

TEST(SolveCommand, PerfectMoveAndAnalyseMarksWhatThrowsAWinAway) {
    // move --perfect plays the solver's best move, and its value is solve's.
    const EngineRun solved = engine("solve --board 5x5 --variant kamikazi");
    const EngineRun move = engine("move --perfect --board 5x5 --variant kamikazi");
    ASSERT_EQ(move.status, 0) << move.err;
    // Skips the five characters of "best "; the move is then cut off at the end of its line.
    const std::string best = solved.out.substr(solved.out.find("best ") + 5);
    EXPECT_EQ(move.out, "move " + best.substr(0, best.find('\n')) + "\nvalue win in 7\n");
    EXPECT_NE(solved.out.find("value win in 7\n"), std::string::npos);

    // After 1-3 11-9, Black's 2-5 lets White win: marked, with the better move.
    const std::string pdn = temporaryPath("game.pdn");
    // The stream closes at the end of the statement, so the game is complete on disk before the
    // engine opens it.
    std::ofstream(pdn) << "[GameType \"21,B,5,5,N,0\"]\n[Variant \"Kamikazi\"]\n[Result \"*\"]\n\n"
                          "1. 1-3 11-9 2. 2-5 9-7 3. 5x9 12x6 4. 3x9 *\n";
    const EngineRun analysed = engine("analyse --solve " + pdn);
    ASSERT_EQ(analysed.status, 0) << analysed.err;
    EXPECT_NE(analysed.out.find("2. 2-5?? {throws away the win (win in 6 with 2-4)} 9-7 3. 5x9 12x6\n"),
              std::string::npos)
        << analysed.out;
    // Only 2-5 is marked, since it changes the result. Black's later 5x9 and 3x9 come when the win
    // is already gone and don't count.
    EXPECT_NE(analysed.err.find("1 moves marked"), std::string::npos) << analysed.err;
    std::remove(pdn.c_str());
}

TEST(SolveCommand, ProofSearchGivesTheValueTheWalkGives) {
    struct Case {
        const char* position;
        const char* value;
    };
    for (const Case& c :
         {Case{"--board 5x5 --variant kamikazi", "win in 7"}, Case{"--board 5x5", "loss in 10"},
          Case{"--board 4x4", "draw"}, Case{"--board 4x4 --fen W:W:B5", "loss in 0"}}) {
        // Both searches get the same limits and the same endgame size, so the way of searching is
        // the only difference.
        const std::string options = std::string(" --endgame 2 --max-memory 300 ") + c.position;
        const EngineRun proof = engine("solve --search proof" + options);
        ASSERT_EQ(proof.status, 0) << c.position << ": " << proof.err;
        // The value must come first and the best move right after it, even for the finished
        // position that is a loss in 0. For the walk only the value line is compared.
        EXPECT_EQ(proof.out.rfind(std::string("value ") + c.value + "\nbest ", 0), 0u)
            << c.position << ": " << proof.out;
        const EngineRun walk = engine("solve" + options);
        EXPECT_EQ(walk.out.rfind(std::string("value ") + c.value + "\n", 0), 0u)
            << c.position << ": " << walk.out;
    }
    // A win's line: the quickest win against the slowest loss, as the walk plays it.
    const EngineRun proof = engine("solve --search proof --endgame 2 --board 5x5 --variant kamikazi");
    // The line has 14 single moves for a win in 7, so the number counts moves of both sides
    // together. White's closing 5x9 ends the game, and in kamikazi that wins it for Black.
    EXPECT_NE(
        proof.out.find("\nline 1-4 11-9 2-5 9-6 4x8 12-10 5-7 10x4 8-11 4-2 11-9 2-5 9-7 5x9 (game over)\n"),
        std::string::npos)
        << proof.out;
    // A board far too large for the time given stops cleanly, saying so.
    const EngineRun big =
        engine("solve --search proof --board 7x7 --endgame 2 --max-memory 300 --max-time 1");
    // Running out of time is exit status 1, as for the walk, but the message names the proof
    // search.
    EXPECT_EQ(big.status, 1);
    EXPECT_EQ(big.out.rfind("stopped: proof search: ", 0), 0u) << big.out;
}
