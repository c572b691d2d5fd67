// A long search as a user meets it: progress on stderr every few seconds (none with
// --quiet), and Ctrl-C stops it cleanly with its best move so far; an analysis stopped by
// Ctrl-C keeps every game it finished.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Interrupted {
    int status = -1;  // exit status, or -1 when a signal ended the process
    int signal = 0;   // the signal that ended it
    std::string out, err;
    std::string outBeforeSignal;  // what stdout held when the signal was sent
    int threads = 0;              // the process's threads then
};

// CPU time the process has used, in clock ticks (-1 once it is gone).
long cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return -1;
    // The fields after the command's name in parentheses; utime is the 14th field.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 14 && fields >> field; ++i) {
    }
    return std::stol(field);
}

int threadCount(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts zuvik-engine with args and sends SIGINT once stderr holds waitFor or, when that is
// empty, once the process has done a fifth of a second of work (a command sets up in far
// less, so it is then well into what it was asked); then reads the rest of stderr.
Interrupted interrupt(std::vector<std::string> args, const std::string& waitFor) {
    static int serial = 0;
    const std::string outPath =
        ::testing::TempDir() + "/zuvik_long_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 2);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        const std::string path = std::string(ZUVIK_BINARY_DIR) + "/zuvik-engine";
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    Interrupted r;
    char buffer[256];
    for (;;) {
        if (waitFor.empty()) {
            const long ticks = cpuTicks(pid);
            if (ticks < 0 || ticks >= sysconf(_SC_CLK_TCK) / 5) break;
        } else if (r.err.find(waitFor) != std::string::npos) {
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, 20) > 0) {
            const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            r.err.append(buffer, size_t(n));
        }
    }
    r.outBeforeSignal = readFile(outPath);
    r.threads = threadCount(pid);
    kill(pid, SIGINT);
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) r.err.append(buffer, size_t(n));
    close(pipeFds[0]);
    int raw = 0;
    waitpid(pid, &raw, 0);
    if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) r.signal = WTERMSIG(raw);
    r.out = readFile(outPath);
    unlink(outPath.c_str());
    return r;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(LongSearch, ReportsProgressAndStopsOnCtrlCWithTheBestSoFar) {
    const Interrupted r = interrupt({"search", "--iq", "32767"}, "zuvik-engine: searching");
    EXPECT_EQ(r.status, 130) << r.err;
    EXPECT_NE(r.err.find("zuvik-engine: searching 3 s, nodes "), std::string::npos) << r.err;
    // A long first pass says which of the root's seven moves it is on.
    EXPECT_NE(r.err.find(", root move 1 of 7 ("), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("zuvik-engine: interrupted: best so far "), std::string::npos) << r.err;
}

TEST(LongSearch, QuietSearchSaysNothingUntilInterrupted) {
    const Interrupted r = interrupt({"search", "--quiet", "--iq", "32767"}, "");
    EXPECT_EQ(r.status, 130) << r.err;
    EXPECT_EQ(r.err.find("searching"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("zuvik-engine: interrupted: best so far ", 0), 0u) << r.err;
}

TEST(LongSearch, CtrlCOutsideASearchEndsTheProcessAsUsual) {
    const Interrupted r = interrupt({"perft", "13"}, "");
    EXPECT_EQ(r.signal, SIGINT) << r.status << " " << r.err;
}

TEST(LongSearch, AnalysisAtALevelStopsOnCtrlCAndKeepsTheGamesItFinished) {
    // A one-move game, then a longer one; each game is written as soon as it is done.
    const std::string path = ::testing::TempDir() + "/zuvik_long_" + std::to_string(getpid()) + ".pdn";
    std::ofstream(path) << "[Event \"short\"]\n1. 11-15 *\n\n"
                           "[Event \"long\"]\n1. 11-15 23-19 2. 8-11 22-17 3. 9-13 17-14 4. 10x17 21x14 *\n";
    const Interrupted r =
        interrupt({"analyse", path, "--level", "1", "--jobs", "1"}, "analysed 1 of 2 games");
    EXPECT_EQ(r.status, 130) << r.err;
    EXPECT_NE(r.err.find("zuvik-engine: interrupted: 1 games analysed and written\n"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.outBeforeSignal, r.out);
    EXPECT_EQ(count(r.out, "[Event "), 1u) << r.out;
    EXPECT_NE(r.out.find("[Event \"short\"]\n\n1. 11-15 {score "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - 3), "*\n\n") << r.out;

    // Well into a level's timed search (level 10 thinks for many seconds), Ctrl-C stops it
    // as it stops a search at a fixed IQ.
    const Interrupted timed =
        interrupt({"analyse", path, "--level", "10", "--jobs", "1"}, "zuvik-engine: searching");
    EXPECT_EQ(timed.status, 130) << timed.signal << " " << timed.err;
    EXPECT_NE(timed.err.find("zuvik-engine: interrupted: 0 games analysed and written\n"), std::string::npos)
        << timed.err;
    EXPECT_EQ(timed.out, "");
    unlink(path.c_str());
}

TEST(LongSearch, JobsStoppedByCtrlCWriteEveryFinishedGameInOrder) {
    const std::string path = ::testing::TempDir() + "/zuvik_jobs_" + std::to_string(getpid()) + ".pdn";
    {
        std::ofstream games(path);
        for (int n = 1; n <= 8; ++n) games << "[Event \"" << n << "\"]\n1. 11-15 23-19 *\n\n";
    }
    const Interrupted r =
        interrupt({"analyse", path, "--level", "1", "--jobs", "3"}, "analysed 1 of 8 games");
    unlink(path.c_str());
    EXPECT_EQ(r.status, 130) << r.signal << " " << r.err;
    // The calling thread and one for each of the 3 jobs (a sanitizer may add one of its own).
    EXPECT_GE(r.threads, 4);
    const size_t written = count(r.out, "[Event ");
    EXPECT_GE(written, 1u) << r.out;
    EXPECT_LT(written, 8u) << r.out;
    EXPECT_NE(
        r.err.find("zuvik-engine: interrupted: " + std::to_string(written) + " games analysed and written\n"),
        std::string::npos)
        << r.err;
    // Whole games, in the file's order, and what was written before the signal stays first.
    EXPECT_EQ(r.out.compare(0, r.outBeforeSignal.size(), r.outBeforeSignal), 0);
    EXPECT_EQ(count(r.out, "23-19 {score "), written) << r.out;
    size_t at = 0;
    int last = 0;
    while ((at = r.out.find("[Event \"", at)) != std::string::npos) {
        const int n = std::stoi(r.out.substr(at + 8));
        EXPECT_GT(n, last) << r.out;
        last = n;
        ++at;
    }
}

TEST(LongSearch, SelfplayJobsStoppedByCtrlCWriteEveryFinishedGameInOrder) {
    const Interrupted r =
        // From a position of its own: no book move, every move searched for its second.
        interrupt({"selfplay", "--games", "40", "--level", "1", "--max-moves", "3", "--jobs", "3", "--fen",
                   "B:W18,19,22,K30:B1-9"},
                  "played 1 of 40 games");
    EXPECT_EQ(r.status, 130) << r.signal << " " << r.err;
    // The calling thread and one for each of the 3 jobs (a sanitizer may add one of its own).
    EXPECT_GE(r.threads, 4);
    const size_t written = count(r.out, "game ");
    EXPECT_GE(written, 1u) << r.out;
    EXPECT_LT(written, 40u) << r.out;
    EXPECT_NE(
        r.err.find("zuvik-engine: interrupted: " + std::to_string(written) + " games played and written\n"),
        std::string::npos)
        << r.err;
    // Whole games in increasing order (a game stopped part way is not written), what was
    // written before the signal first, and no closing lines.
    EXPECT_EQ(r.out.compare(0, r.outBeforeSignal.size(), r.outBeforeSignal), 0);
    EXPECT_EQ(count(r.out, "result "), written) << r.out;
    EXPECT_EQ(count(r.out, "searches checked"), 0u) << r.out;
    size_t at = 0;
    int last = 0;
    while ((at = r.out.find("game ", at)) != std::string::npos) {
        const int n = std::stoi(r.out.substr(at + 5));
        EXPECT_GT(n, last) << r.out;
        last = n;
        ++at;
    }
}
