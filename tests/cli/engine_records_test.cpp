// zuvik-engine replay and analyse on PDN files, and --moves in PDN movetext.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Feeds PDN files to the replay and analyse commands and movetext to --moves, and checks status,
// output and error text. A test writes its file with writeScratch, runs the binary through
// engine(), and looks for the expected pieces with find and count. What analyse writes is given
// back to replay, so the program's own reader has to accept it. A bad game gives status 1 and a
// line naming it while the good games around it are still handled; status 2 is kept for bad
// command lines.
struct RecordRun {
    int status;
    std::string out, err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string scratch(const std::string& name) {
    return ::testing::TempDir() + "/zuvik_records_" + std::to_string(::getpid()) + "_" + name;
}

std::string writeScratch(const std::string& name, const std::string& text) {
    const std::string path = scratch(name);
    // The stream is a temporary: it is flushed and closed at the end of this line, before the
    // engine opens the file.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

RecordRun engine(const std::string& args) {
    static int serial = 0;
    const std::string base = scratch("run" + std::to_string(++serial));
    const int raw = std::system(
        (std::string(ZUVIK_BINARY_DIR) + "/zuvik-engine " + args + " >" + base + ".out 2>" + base + ".err")
            .c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(base + ".out"), readFile(base + ".err")};
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

const std::string REAL_GAMES = std::string(ZUVIK_TEST_DATA) + "/cli/fixtures/acf-games-1-50.pdn";

}  // namespace

TEST(EngineRecords, ReplayAcceptsRealTournamentGames) {
    const RecordRun r = engine("replay " + REAL_GAMES);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The expected text runs over two lines, so the game's figures and its own Event tag must
    // stand together.
    EXPECT_NE(r.out.find("game 1: 52 moves, result 1/2-1/2, final B:WK2,17,19,21:B12,16,18\n"
                         "  [Event \"ACF archive game 1\"]\n"),
              std::string::npos)
        << r.out.substr(0, 300);
    EXPECT_NE(r.out.find("games 50: 50 replayed, 0 refused\n"), std::string::npos);
}

TEST(EngineRecords, ReplayNamesTheBadGameAndTheMoveAndKeepsTheOthers) {
    const std::string path = writeScratch("bad.pdn",
                                          "[Event \"good\"]\n1. 11-15 22-18 *\n\n"
                                          "[Event \"illegal\"]\n1. 11-15 22-18 2. 9-13 *\n\n"
                                          "[Event \"two events\"]\n[Event \"again\"]\n1. 11-15 *\n\n"
                                          "[Event \"board\"]\n[GameType \"21,B,12,12,N,0\"]\n*\n\n"
                                          "[Event \"also good\"]\n[GameType \"21,B,10,10,N,0\"]\n"
                                          "[Variant \"Kamikazi\"]\n1. 17-21 *\n");
    const RecordRun r = engine("replay " + path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(count(r.err, "\n"), 3u) << r.err;  // one line per bad game
    EXPECT_NE(r.err.find(path + ": game 2: move 2. 9-13 at line 5, column 19: not a legal move for Black "
                                "(a capture is due)\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("game 3: line 8, column 1: the tag [Event] is given twice"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("game 4: line 11: GameType \"21,B,12,12,N,0\""), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("game 1: 2 moves"), std::string::npos);
    EXPECT_NE(r.out.find("game 5: 1 moves, result *"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("games 5: 2 replayed, 3 refused"), std::string::npos);

    // A binary file, a tag cut short, a game cut short, an empty file: one line each.
    const std::pair<std::string, std::string> broken[] = {
        {std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "game 1: line 1, column 1: binary data (byte 0x7F)"},
        {"[Event \"cut", "game 1: line 1, column 1: the value of the tag [Event] does not end on its line"},
        {"[Event \"cut\"]\n1. 11-15 22-18 2. 15x22",
         "game 1: line 2, column 24: the file ends before the game's result (1-0, 0-1, 1/2-1/2 or *): cut "
         "short?"},
        {"", "holds no game"},
    };
    // The first text has its length given because it holds zero bytes, and its literal is split
    // because the E of ELF would be read as part of the hex escape. In the third, column 24 is one
    // past 15x22, where the result is missing.
    for (const auto& [text, error] : broken) {
        const RecordRun b = engine("replay " + writeScratch("broken.pdn", text));
        EXPECT_EQ(b.status, 1);
        EXPECT_EQ(count(b.err, "\n"), 1u) << b.err;
        EXPECT_NE(b.err.find(error), std::string::npos) << b.err;
    }
    // What is not a regular file is refused by what it is, at once.
    const std::string fifo = scratch("fifo.pdn");
    ::unlink(fifo.c_str());
    // mkfifo fails on a name that exists, hence the unlink before it. Nobody writes to this FIFO,
    // and /dev/zero has no end: a program that simply opened and read them would hang, so the kind
    // of file has to be found out first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& command : std::vector<std::string>{"replay", "analyse --iq 1"}) {
        for (const auto& [file, error] : std::vector<std::pair<std::string, std::string>>{
                 {fifo, fifo + " is a FIFO, not a file\n"},
                 {"/dev/zero", "/dev/zero is a device, not a file\n"},
                 {::testing::TempDir(), ::testing::TempDir() + " is a folder\n"},
                 {scratch("absent.pdn"),
                  "cannot read " + scratch("absent.pdn") + ": No such file or directory\n"}}) {
            const RecordRun b = engine(command + " " + file);
            EXPECT_EQ(b.status, 1) << command << file;
            // The message begins with the command's bare name: "analyse --iq 1" is cut at its
            // first space.
            const std::string line = "zuvik-engine " + command.substr(0, command.find(' ')) + ": " + error;
            EXPECT_EQ(b.err.substr(0, line.size()), line) << command;
        }
    }
    // A byte-order mark opening the file is no part of its first game.
    const RecordRun bom =
        engine("replay " + writeScratch("bom.pdn", "\xEF\xBB\xBF[Event \"a\"]\n1. 11-15 *\n"));
    EXPECT_EQ(bom.status, 0) << bom.err;
    EXPECT_NE(bom.out.find("games 1: 1 replayed, 0 refused"), std::string::npos) << bom.out;
    EXPECT_EQ(engine("replay").status, 2);
}

TEST(EngineRecords, AnalyseAnnotatesEveryMoveAndItsOutputReplays) {
    // The first 1443 bytes of the fixture hold its first two games, of 52 and 113 moves; if the
    // fixture changes, this number has to change with it.
    const std::string two = writeScratch("two.pdn", readFile(REAL_GAMES).substr(0, 1443));
    const RecordRun r = engine("analyse " + two + " --iq 30 --threshold 20");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count(r.out, "[Event "), 2u);
    EXPECT_EQ(count(r.out, "best reply "), 52u + 113u) << r.out;  // a comment after every move
    EXPECT_NE(r.out.find(" (forced)}"), std::string::npos);
    EXPECT_NE(r.out.find("1. 10-15 {score "), std::string::npos);
    EXPECT_NE(r.err.find("2 games, 2 analysed, 0 refused"), std::string::npos) << r.err;
    // With a low threshold some moves are marked, and the annotated file is still good PDN.
    EXPECT_NE(r.out.find("?"), std::string::npos);
    // Reading the output back shows that the added comments and marks have left the moves intact.
    const RecordRun back = engine("replay " + writeScratch("annotated.pdn", r.out));
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_NE(back.out.find("game 1: 52 moves"), std::string::npos);
    EXPECT_EQ(engine("analyse " + two).status, 2);  // needs --iq or --level
}

TEST(EngineRecords, AnalyseKeepsTheFilesOwnCommentsVariationsAndAnnotations) {
    const std::string annotated = writeScratch("annotated-in.pdn",
                                               "[Event \"annotated\"]\n{before}\n"
                                               "1. 11-15 {book} 23-19 $1 2. 8-11! (2. 9-14 22-17 {side\n"
                                               "line} (2... 5-9)) 22-17?! 3. 9-13 {one} {two} 17-14 *\n");
    const RecordRun r = engine("analyse " + annotated + " --iq 20");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string out = [&] {
        std::string joined = r.out;  // the writer wraps lines: compare as one line
        for (char& c : joined)
            if (c == '\n') c = ' ';
        return joined;
    }();
    // The score goes behind what the file already has at a move: its $1, its ! or ?! and its own
    // comment. Two comments in a row come out as one, {one two}, a comment broken over two lines
    // is joined, and a variation stays in front of the move that followed it.
    for (const char* kept :
         {"{before} 1. 11-15 {book} {score ", "23-19 $1 {score ", "2. 8-11! {score ",
          "(2. 9-14 22-17 {side line} (2... 5-9)) 22-17?! {score ", "3. 9-13 {one two} {score "})
        EXPECT_NE(out.find(kept), std::string::npos) << kept << "\n" << r.out;
    const RecordRun back = engine("replay " + writeScratch("annotated-out.pdn", r.out));
    EXPECT_EQ(back.status, 0) << back.err;
    // Moves in variations do not count: the main line has 6.
    EXPECT_NE(back.out.find("game 1: 6 moves"), std::string::npos) << back.out;
}

TEST(EngineRecords, JobsGiveTheSameOutputAsOneJob) {
    // Games of two boards, a variant and a FEN start, among them one that does not replay:
    // shared out to threads, everything comes back in the file's order.
    const std::string mixed = writeScratch(
        "mixed.pdn",
        readFile(REAL_GAMES).substr(0, 1443) +
            "[Event \"ten\"]\n[GameType \"21,B,10,10,N,0\"]\n[Variant \"Kamikazi\"]\n1. 17-21 *\n\n"
            "[Event \"illegal\"]\n1. 11-15 22-18 2. 9-13 *\n\n"
            "[Event \"from a position\"]\n[SetUp \"1\"]\n[FEN \"W:W21-32:B1-10,12,15\"]\n1... 23-19 *\n\n" +
            readFile(REAL_GAMES).substr(0, 1443));
    const auto lines = [](const std::string& err) {  // the progress line redraws itself
        std::string kept;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            if (line.find('\r') == std::string::npos && line.rfind("analysed ", 0) != 0) kept += line + "\n";
        return kept;
    };
    for (const char* command : {"replay ", "analyse --iq 20 "}) {
        // The run with one job is the yardstick. The file has seven games, with the two real ones
        // at both ends, so "game 2" turns up twice and the illegal game is number 4.
        const RecordRun one = engine(std::string(command) + mixed + " --jobs 1");
        EXPECT_EQ(one.status, 1) << one.err;  // the illegal game
        EXPECT_EQ(count(one.out, "[Event \"ACF archive game 2\"]"), 2u) << one.out;
        EXPECT_NE(one.err.find("game 4: move 2. 9-13"), std::string::npos) << one.err;
        for (const char* jobs : {" --jobs 2", " --jobs 7"}) {
            const RecordRun many = engine(std::string(command) + mixed + jobs);
            EXPECT_EQ(many.status, one.status) << command << jobs;
            EXPECT_EQ(many.out, one.out) << command << jobs;
            // The output must agree to the byte, the error text only without its progress lines.
            EXPECT_EQ(lines(many.err), lines(one.err)) << command << jobs;
        }
    }
}

TEST(EngineRecords, MovesTakePdnMovetext) {
    const RecordRun plain = engine("move --iq 30 --moves \"11-15 22-18\"");
    // Numbers, comment, variation and result are read over, which leaves the same two moves as the
    // plain list.
    const RecordRun pdn = engine("move --iq 30 --moves \"1. 11-15 {the usual} 22-18 (1... 23-19) *\"");
    EXPECT_EQ(pdn.status, 0) << pdn.err;
    EXPECT_EQ(pdn.out, plain.out);
    // The quotes are escaped once for C++ and once for the shell, so the program gets [Event "x"]:
    // a tag is no movetext and is refused as bad usage.
    const RecordRun bad = engine("move --iq 30 --moves \"1. 11-15 [Event \\\"x\\\"]\"");
    EXPECT_EQ(bad.status, 2);
}
