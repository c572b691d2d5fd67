// Progress lines and the clean stop on SIGINT for zuvik-engine's searches.
#include "cli/engine_view.h"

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
void printBest(FILE* out, const engine::Search& search) {
    const rules::Square from = search.bestOrigin[1];
    if (from == 0) {
        std::fprintf(out, "none");
        return;
    }
    const rules::Square to = rules::Square(from + search.bestOffset[1]);
    std::fprintf(out, "%d-%d, score %d", rules::geometry.squareNumber[from], rules::geometry.squareNumber[to],
                 search.bestScore[1]);
}

}  // namespace

const engine::Search& EngineView::search() const {
    return search_ != nullptr ? *search_ : engine::gameSearch;
}

void EngineView::searchStarts() {
    searchStart_ = lastReport_ = std::chrono::steady_clock::now();
    if (!wholeRun) interrupted = false;
    searching = true;
}

void EngineView::searchEnded() {
    searching = false;
    // A run of many searches stops at its own pace, keeping what it finished.
    if (!interrupted || wholeRun) return;
    // What was written so far stays written; the status says the run was cut short.
    if (!outputWritten()) outputFailed(nullptr);
    std::fprintf(stderr, "zuvik-engine: interrupted: best so far ");
    printBest(stderr, search());
    std::fprintf(stderr, " (nodes %llu)\n", (unsigned long long)search().nodeCount);
    std::exit(INTERRUPTED_STATUS);
}

bool EngineView::searchPulse() {
    if (interrupted) return true;
    if (!progress_) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastReport_ < REPORT_EVERY) return false;
    lastReport_ = now;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - searchStart_).count();
    const engine::Search& s = search();
    std::fprintf(stderr, "zuvik-engine: searching %lld s, nodes %llu", (long long)seconds,
                 (unsigned long long)s.nodeCount);
    // A long first pass has no best move yet: which root move it is on says how far it is.
    if (s.root.index > 0) {
        const rules::Square from = s.root.from, to = rules::Square(from + s.root.offset);
        std::fprintf(stderr, ", root move %d of %d (%d%c%d)", s.root.index, s.root.count,
                     rules::geometry.squareNumber[from], rules::isJump(from, to) ? 'x' : '-',
                     rules::geometry.squareNumber[to]);
    }
    std::fprintf(stderr, ", best so far ");
    printBest(stderr, s);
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

EngineView& engineView() {
    static EngineView view;
    static const bool installed = [] {
        rules::installView(view);
        std::signal(SIGINT, onInterrupt);
        return true;
    }();
    (void)installed;
    return view;
}

}  // namespace cli
