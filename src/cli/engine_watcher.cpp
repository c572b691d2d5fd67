// Progress lines and the clean stop on SIGINT for zuvik-engine's searches.
#include "cli/engine_watcher.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "cli/output.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "rules/board.h"

namespace cli {

namespace {

constexpr auto REPORT_EVERY = std::chrono::seconds(3);

// Lock-free atomics: read by the handler and by every thread that searches.
std::atomic<bool> searching{false};
std::atomic<bool> interrupted{false};
std::atomic<bool> wholeRun{false};

// Outside a search Ctrl-C ends the process as usual; inside one (or anywhere in a run of
// many searches) the search unwinds at its next pulse and the command stops with what it has.
extern "C" void onInterrupt(int) {
    if (searching || wholeRun) {
        interrupted = true;
        return;
    }
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
}

// "11-15", or "none" before the first root move is searched.
void printBest(FILE* out, const engine::SearchProgress& progress) {
    const rules::Square from = progress.bestFrom;
    if (from == 0) {
        std::fprintf(out, "none");
        return;
    }
    const rules::Square to = rules::Square(from + progress.bestOffset);
    std::fprintf(out, "%d-%d, score %d", rules::geometry.squareNumber[from], rules::geometry.squareNumber[to],
                 progress.bestScore);
}

}  // namespace

void EngineWatcher::searchStarts() {
    searchStart_ = lastReport_ = std::chrono::steady_clock::now();
    if (!wholeRun) interrupted = false;
    searching = true;
}

void EngineWatcher::searchEnded(const engine::SearchProgress& progress) {
    searching = false;
    // A run of many searches stops at its own pace, keeping what it finished.
    if (!interrupted || wholeRun) return;
    // What was written so far stays written; the status says the run was cut short.
    if (!outputWritten()) outputFailed(nullptr);
    std::fprintf(stderr, "zuvik-engine: interrupted: best so far ");
    printBest(stderr, progress);
    std::fprintf(stderr, " (nodes %llu)\n", (unsigned long long)progress.nodes);
    std::exit(INTERRUPTED_STATUS);
}

bool EngineWatcher::searchPulse(const engine::SearchProgress& progress) {
    if (interrupted) return true;
    if (!progress_) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastReport_ < REPORT_EVERY) return false;
    lastReport_ = now;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - searchStart_).count();
    std::fprintf(stderr, "zuvik-engine: searching %lld s, nodes %llu", (long long)seconds,
                 (unsigned long long)progress.nodes);
    // A long first pass has no best move yet: which root move it is on says how far it is.
    if (progress.rootIndex > 0) {
        const rules::Square from = progress.rootFrom, to = rules::Square(from + progress.rootOffset);
        std::fprintf(stderr, ", root move %d of %d (%d%c%d)", progress.rootIndex, progress.rootCount,
                     rules::geometry.squareNumber[from], rules::isJump(from, to) ? 'x' : '-',
                     rules::geometry.squareNumber[to]);
    }
    std::fprintf(stderr, ", best so far ");
    printBest(stderr, progress);
    std::fputc('\n', stderr);
    return false;
}

void catchInterrupts() {
    wholeRun = true;
}

bool interruptRequested() {
    return interrupted;
}

void stopSearches() {
    interrupted = true;
}

EngineWatcher& engineWatcher() {
    static EngineWatcher watcher;
    static const bool installed = [] {
        engine::gameSearch.watchWith(&watcher);
        std::signal(SIGINT, onInterrupt);
        return true;
    }();
    (void)installed;
    return watcher;
}

}  // namespace cli
