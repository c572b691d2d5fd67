// A long search as a user meets it: progress on stderr every few seconds (none with
// --quiet), and Ctrl-C stops it cleanly with its best move so far.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct Interrupted {
    int status = -1;  // exit status, or -1 when a signal ended the process
    int signal = 0;   // the signal that ended it
    std::string err;
};

// Starts zuvik-engine with args, sends SIGINT once stderr holds waitFor (or at once when
// it is empty, after a short start), then reads the rest of stderr.
Interrupted interrupt(std::vector<std::string> args, const std::string& waitFor) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 2);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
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
    if (waitFor.empty()) usleep(300000);
    while (!waitFor.empty() && r.err.find(waitFor) == std::string::npos) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        r.err.append(buffer, size_t(n));
    }
    kill(pid, SIGINT);
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) r.err.append(buffer, size_t(n));
    close(pipeFds[0]);
    int raw = 0;
    waitpid(pid, &raw, 0);
    if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) r.signal = WTERMSIG(raw);
    return r;
}

}  // namespace

TEST(LongSearch, ReportsProgressAndStopsOnCtrlCWithTheBestSoFar) {
    const Interrupted r = interrupt({"search", "--iq", "32767"}, "zuvik-engine: searching");
    EXPECT_EQ(r.status, 130) << r.err;
    EXPECT_NE(r.err.find("zuvik-engine: searching 3 s, nodes "), std::string::npos) << r.err;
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
