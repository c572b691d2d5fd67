// The game keeps its records as a user plays it: headless runs of zuvik with --data-dir,
// --resume and --load.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "record/pdn_reader.h"

namespace {

struct ZuvikRun {
    int status;
    std::string err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class KeptGames : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = ::testing::TempDir() + "/zuvik_kept_" + info->name() + "_" + std::to_string(::getpid());
        std::system(("rm -rf '" + folder_ + "' && mkdir -p '" + folder_ + "'").c_str());
    }
    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    // zuvik headless with the script, its records in data/.
    ZuvikRun zuvik(const std::string& options, const std::string& script) {
        std::ofstream(path("script.txt")) << script;
        const std::string command = std::string(ZUVIK_BINARY_DIR) + "/zuvik --headless --script " +
                                    path("script.txt") + " --data-dir " + path("data") + " " + options +
                                    " 2>" + path("err.txt");
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(path("err.txt"))};
    }

    std::vector<record::PdnGame> kept(const std::string& name) {
        return record::readPdn(readFile(path("data/" + name)));
    }

    // The board part of the screen read back, its first columns (the panel beside it
    // holds timings).
    std::string board(const std::string& file, size_t columns) {
        std::istringstream in(readFile(path(file)));
        std::string out;
        for (std::string line; std::getline(in, line);) {
            size_t characters = 0, end = 0;
            while (end < line.size() && characters < columns) {
                if ((static_cast<unsigned char>(line[end]) & 0xC0) != 0x80) ++characters;
                ++end;
            }
            while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
            out += line.substr(0, end) + "\n";
        }
        return out;
    }

private:
    std::string folder_;
};

std::string movesOf(const record::PdnGame& g) {
    std::string out;
    for (const record::PdnMove& m : g.moves) out += m.text + " ";
    return out;
}

}  // namespace

TEST_F(KeptGames, EveryMoveIsKeptAndTheGameIsAddedWhenLeft) {
    // The player's 11-15 with the cursor keys, the computer's reply, then the window closes.
    ZuvikRun r = zuvik("",
                       "key SPACE\nwait 300\nkey SPACE\nwait 1500\nkey 1\nkey 2\nkey RETURN\nwait 300\n"
                       "key 9\nwait 8000\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto current = kept("current.pdn");
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0].error, "");
    ASSERT_EQ(current[0].moves.size(), 2u) << readFile(path("data/current.pdn"));
    EXPECT_EQ(current[0].moves[0].text, "11-15");
    EXPECT_EQ(*current[0].tag("Black"), "Player");
    EXPECT_EQ(*current[0].tag("White"), "ZUVIK level 4");
    EXPECT_EQ(*current[0].tag("Result"), "*");
    EXPECT_EQ(*current[0].tag("GameType"), "21");
    const auto games = kept("games.pdn");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(movesOf(games[0]), movesOf(current[0]));

    // A scripted run without --data-dir keeps nothing anywhere.
    const std::string bare = std::string(ZUVIK_BINARY_DIR) + "/zuvik --headless --script " +
                             path("script.txt") + " >/dev/null 2>&1";
    const std::string home = path("home");
    EXPECT_EQ(std::system(("mkdir -p " + home + " && HOME=" + home + " XDG_DATA_HOME= XDG_STATE_HOME= " +
                           bare + " && test -z \"$(ls -A " + home + ")\"")
                              .c_str()),
              0);
}

TEST_F(KeptGames, EveryWayOfLeavingAddsTheGame) {
    const struct {
        const char *leave, *before;  // and what comes before it
    } cases[] = {
        {"key ESC\nwait 2000\n", ""},
        {"key CTRL-C\n", ""},
        {"quit\n", ""},
        // The menu's QUIT, the seventh item on text row 8.
        {"mouse 50 103 right\nwait 300\nmouse 50 103 none\nwait 2000\n", ""},
        // White's reply taken back: only Black's move is kept.
        {"key ESC\nwait 2000\n", "key g\nwait 2000\nkey u\nwait 500\n"},
    };
    for (const auto& c : cases) {
        std::system(("rm -rf " + path("data")).c_str());
        const ZuvikRun r = zuvik(
            "", std::string("key SPACE\nwait 300\nkey SPACE\nwait 1500\ntype ----\nkey g\nwait 2000\n") +
                    c.before + c.leave + "quit\n");
        ASSERT_EQ(r.status, 0) << c.leave << r.err;
        const auto games = kept("games.pdn");
        ASSERT_EQ(games.size(), 1u) << c.leave << c.before;
        EXPECT_EQ(games[0].moves.size(), 1u) << c.leave << c.before;
        EXPECT_EQ(*games[0].tag("Black"), "ZUVIK level 0") << c.leave;
        EXPECT_EQ(*games[0].tag("GameId"), *kept("current.pdn")[0].tag("GameId")) << c.leave;
    }
}

// One game, one entry: played on after --resume, the game replaces its own entry; a game
// that never reached games.pdn (its run was killed) goes there before a new game replaces
// it in current.pdn.
TEST_F(KeptGames, AGameHasOneEntryHoweverOftenItIsResumedOrCutOff) {
    const std::string oneMove =
        "key SPACE\nwait 300\nkey SPACE\nwait 1500\ntype ----\nkey g\nwait 2000\nquit\n";
    const std::string resumeAndMove = "key SPACE\nwait 2000\nkey g\nwait 2000\nquit\n";
    ASSERT_EQ(zuvik("", oneMove).status, 0);
    const std::string id = *kept("current.pdn")[0].tag("GameId");
    ZuvikRun r = zuvik("--resume", resumeAndMove);
    ASSERT_EQ(r.status, 0) << r.err;
    auto games = kept("games.pdn");
    ASSERT_EQ(games.size(), 1u) << readFile(path("data/games.pdn"));
    EXPECT_EQ(games[0].moves.size(), 2u);
    EXPECT_EQ(*games[0].tag("GameId"), id);
    EXPECT_EQ(movesOf(games[0]), movesOf(kept("current.pdn")[0]));

    // The run killed before the game was left: current.pdn holds moves games.pdn has not.
    const std::string kept2 = readFile(path("data/games.pdn"));
    r = zuvik("--resume", resumeAndMove);
    ASSERT_EQ(r.status, 0) << r.err;
    std::ofstream(path("data/games.pdn"), std::ios::binary) << kept2;
    // A new game: the one cut off goes to games.pdn first, in place of its older entry.
    r = zuvik("", oneMove);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    games = kept("games.pdn");
    ASSERT_EQ(games.size(), 2u) << readFile(path("data/games.pdn"));
    EXPECT_EQ(*games[0].tag("GameId"), id);
    EXPECT_EQ(games[0].moves.size(), 3u);
    EXPECT_EQ(*games[0].tag("Result"), "*");
    EXPECT_NE(*games[1].tag("GameId"), id);
    EXPECT_EQ(*games[1].tag("GameId"), *kept("current.pdn")[0].tag("GameId"));
    for (const auto& g : games) EXPECT_EQ(g.error, "");
}

// A closed terminal (SIGHUP) or SIGTERM leaves the game as closing the window does; a
// second copy running meanwhile keeps its game in a file of its own, and --resume takes
// the newest game that no running copy holds.
TEST_F(KeptGames, SignalsLeaveTheGameAndCopiesKeepTheirOwn) {
    std::string script = "key SPACE\nwait 300\nkey SPACE\nwait 1000\ntype --\n";
    for (int i = 0; i < 60; ++i) script += "key F3\nwait 5000\n";  // the computer plays on at level 2
    std::ofstream(path("long.txt")) << script << "quit\n";
    for (int signal : {SIGHUP, SIGTERM}) {
        std::system(("rm -rf " + path("data")).c_str());
        const pid_t copy = ::fork();
        if (copy == 0) {
            std::freopen(path("long-err.txt").c_str(), "w", stderr);
            ::execl((std::string(ZUVIK_BINARY_DIR) + "/zuvik").c_str(), "zuvik", "--headless", "--script",
                    path("long.txt").c_str(), "--data-dir", path("data").c_str(), nullptr);
            ::_exit(127);
        }
        // Until the running copy has played a move.
        for (int tries = 0; tries < 3000 && kept("current.pdn").empty(); ++tries) ::usleep(10000);
        ASSERT_EQ(kept("current.pdn").size(), 1u);

        const ZuvikRun other =
            zuvik("", "key SPACE\nwait 300\nkey SPACE\nwait 1500\ntype ----\nkey g\nwait 2000\nquit\n");
        ASSERT_EQ(other.status, 0) << other.err;
        EXPECT_NE(
            other.err.find(
                "another copy of zuvik is running: this one keeps its game in progress in current-2.pdn"),
            std::string::npos)
            << other.err;
        const auto second = kept("current-2.pdn");
        ASSERT_EQ(second.size(), 1u);
        const ZuvikRun resumed = zuvik("--resume", "key SPACE\nwait 2000\nkey g\nwait 2000\nquit\n");
        ASSERT_EQ(resumed.status, 0) << resumed.err;
        EXPECT_EQ(kept("current-2.pdn")[0].moves.size(), 2u);  // the second copy's game, played on

        ::kill(copy, signal);
        int status = 0;
        ::waitpid(copy, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << signal << " " << status;
        const auto games = kept("games.pdn");
        ASSERT_EQ(games.size(), 2u) << signal;
        const auto first = kept("current.pdn");
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(*games[1].tag("GameId"), *first[0].tag("GameId")) << signal;
        EXPECT_EQ(movesOf(games[1]), movesOf(first[0])) << signal;
        EXPECT_EQ(movesOf(games[0]), movesOf(kept("current-2.pdn")[0])) << signal;
    }
}

TEST_F(KeptGames, ResumeComesBackToTheSamePositionAndSide) {
    struct Case {
        const char* name;
        const char* titleKeys;  // settings chosen on the title screen
        size_t boardColumns;
    } cases[] = {{"standard", "", 58}, {"10x10 Kamikazi", "key F2\nkey F4 x2\nkey F6 x2\n", 62}};
    for (const Case& c : cases) {
        std::system(("rm -rf " + path("data")).c_str());
        // The computer plays two moves for Black and one for White; the window closes mid-game.
        // (F9 stops the cursor's flashing, which would otherwise differ.)
        ZuvikRun r =
            zuvik("", std::string("key SPACE\nwait 300\n") + c.titleKeys +
                          "wait 300\nkey SPACE\nwait 1500\ntype ----\nkey g\nwait 2000\nkey g\nwait 2000\n"
                          "key g\nwait 2000\nkey F9\nwait 500\ntext " +
                          path("before.txt") + "\nquit\n");
        ASSERT_EQ(r.status, 0) << c.name << r.err;
        const auto before = kept("current.pdn");
        ASSERT_EQ(before.size(), 1u) << c.name;
        ASSERT_EQ(before[0].moves.size(), 3u) << c.name << readFile(path("data/current.pdn"));
        r = zuvik("--resume",
                  "key SPACE\nwait 2000\nkey F9\nwait 500\ntext " + path("after.txt") + "\nquit\n");
        ASSERT_EQ(r.status, 0) << c.name << r.err;
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(board("after.txt", c.boardColumns), board("before.txt", c.boardColumns)) << c.name;
        EXPECT_NE(readFile(path("after.txt")).find("WHITE move."), std::string::npos) << c.name;
        // Looked at and left as it was: not added to games.pdn a second time.
        EXPECT_EQ(kept("games.pdn").size(), 1u) << c.name;
    }
}

TEST_F(KeptGames, AnUnreadableKeptGameIsMovedAsideAndANewGameStarts) {
    // With --resume, and without it before a new game's first move would replace it.
    for (const char* options : {"--resume", ""}) {
        std::system(("rm -rf " + path("data") + " && mkdir -p " + path("data") +
                     " && printf '[Event \"x\"]\\n1. 11-15 22-18 2. 9-13 *\\n' >" + path("data/current.pdn"))
                        .c_str());
        const ZuvikRun r = zuvik(options, "key SPACE\nwait 4000\ntext " + path("title.txt") + "\nquit\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(
            r.err.find("current.pdn: game 1, move 2. 9-13 at line 2, column 19: not a legal move for Black"),
            std::string::npos)
            << options << r.err;
        EXPECT_NE(r.err.find("it is kept as " + path("data/current.pdn.broken-")), std::string::npos)
            << r.err;
        EXPECT_EQ(std::system(("test ! -e " + path("data/current.pdn") + " && ls " + path("data") +
                               "/current.pdn.broken-* >/dev/null")
                                  .c_str()),
                  0);
        EXPECT_NE(readFile(path("title.txt")).find("SPACE"),
                  std::string::npos);  // the title screen, as always
    }
    // Not a record at all: said, and never waited on or read without end.
    const struct {
        const char *setUp, *options, *error;
        int status;
    } others[] = {
        {"mkfifo data/current.pdn", "", "data/current.pdn is a FIFO, not a file", 0},
        {"head -c 5000000 /dev/zero | tr '\\0' ' ' >data/current.pdn", "--resume",
         "data/current.pdn is longer than 4 MiB; it is kept as ", 0},
        {"true", "--load /dev/zero", "zuvik: /dev/zero is a device, not a file\n", 1},
        {"mkfifo data/fifo.pdn", "--load data/fifo.pdn", "data/fifo.pdn is a FIFO, not a file\n", 1},
    };
    for (const auto& o : others) {
        std::system(("cd " + path("") + " && rm -rf data && mkdir data && " + o.setUp).c_str());
        const ZuvikRun r = zuvik(std::string(o.options).find("data/") != std::string::npos
                                     ? std::string("--load ") + path("data/fifo.pdn")
                                     : o.options,
                                 "key SPACE\nwait 1000\nquit\n");
        EXPECT_EQ(r.status, o.status) << o.setUp;
        EXPECT_NE(r.err.find(o.error), std::string::npos) << o.setUp << ": " << r.err;
    }
    const ZuvikRun none = zuvik("--resume", "key SPACE\nquit\n");
    EXPECT_NE(none.err.find("no game in progress to resume"), std::string::npos) << none.err;
}

TEST_F(KeptGames, LoadPlaysOnFromRealGames) {
    const std::string file = std::string(ZUVIK_TEST_DATA) + "/cli/fixtures/acf-games-1-50.pdn";
    const auto games = record::readPdn(readFile(file));
    for (int number : {1, 17, 50}) {
        std::system(("rm -rf " + path("data")).c_str());
        const ZuvikRun r = zuvik("--load " + file + " --game " + std::to_string(number),
                                 "key SPACE\nwait 1000\ntype ----\nkey g\nwait 3000\nquit\n");
        ASSERT_EQ(r.status, 0) << number << r.err;
        const auto current = kept("current.pdn");
        ASSERT_EQ(current.size(), 1u) << number;
        const record::PdnGame& played = games[size_t(number - 1)];
        ASSERT_EQ(current[0].moves.size(), played.moves.size() + 1) << number;
        EXPECT_EQ(movesOf(current[0]).rfind(movesOf(played), 0), 0u) << number;
        EXPECT_EQ(*current[0].tag("Event"), *played.tag("Event"));
    }
    const ZuvikRun missing = zuvik("--load " + file + " --game 51", "quit\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("has no game 51"), std::string::npos) << missing.err;
}

// The opening book's lines start from the men's own set-up: a loaded game from another
// position is searched (as zuvik-engine move --fen is), one from the set-up's FEN is not.
TEST_F(KeptGames, ALoadedPositionUsesTheBookOnlyAtTheSetUp) {
    for (const auto& [fen, book] :
         {std::pair<const char*, bool>{"B:W29-32:B9-12", false}, {"B:W21-32:B1-12", true}}) {
        std::ofstream(path("fen.pdn")) << "[Event \"f\"]\n[SetUp \"1\"]\n[FEN \"" << fen << "\"]\n*\n";
        std::system(("rm -rf " + path("data")).c_str());
        const ZuvikRun r =
            zuvik("--load " + path("fen.pdn"),
                  "key SPACE\nwait 1500\ntype ---\nkey g\nwait 3000\ntext " + path("t.txt") + "\nquit\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string screen = readFile(path("t.txt"));
        EXPECT_NE(screen.find("WHITE move."), std::string::npos) << fen << screen;
        // A book move is made with no position searched.
        EXPECT_EQ(screen.find("Pos : 0 ") != std::string::npos || screen.find("Pos: 0 ") != std::string::npos,
                  book)
            << fen << screen;
    }
}
