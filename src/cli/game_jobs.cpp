#include "cli/game_jobs.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/engine_watcher.h"
#include "cli/output.h"
#include "record/data_files.h"
#include "rules/position.h"

namespace cli {

namespace {

struct Slot {
    record::PdnGame game;
    GameResult result;
    bool done = false;  // the worker is finished with it
};

bool sameSettings(const record::GameSetup& a, const record::GameSetup& b) {
    return a.width == b.width && a.height == b.height && a.menPerSide == b.menPerSide &&
           a.cornerShape == b.cornerShape && a.variant == b.variant;
}

std::string timeLeft(double seconds) {
    const long s = long(seconds + 0.5);
    if (s >= 3600) return std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min";
    if (s >= 60) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
    return std::to_string(s) + " s";
}

// The workers' side: games waiting for a worker, and the signal that one is done.
class Workers {
public:
    Workers(const GameRun& run) : run_(run) {
        for (int w = 1; w < run.jobs; ++w) threads_.emplace_back([this, w] { serve(w); });
    }
    ~Workers() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        ready_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void give(Slot& slot) {
        if (threads_.empty()) {
            // One job: the calling thread does the work, as the command always has.
            run_.work(slot.game, 0, slot.result);
            slot.done = true;
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            waiting_.push_back(&slot);
        }
        ready_.notify_one();
    }

    // Until slot is done, or a short while has passed (for Ctrl-C and the progress line).
    bool waitFor(const Slot& slot) {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait_for(lock, std::chrono::milliseconds(100), [&] { return slot.done; });
        return slot.done;
    }

    bool isDone(const Slot& slot) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return slot.done;
    }

    // The games no worker has taken yet are dropped (they count as unfinished).
    void dropWaiting() {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (Slot* s : waiting_) s->done = true;
        waiting_.clear();
    }

private:
    void serve(int worker) {
        for (;;) {
            Slot* slot = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [&] { return closing_ || !waiting_.empty(); });
                if (waiting_.empty()) return;
                slot = waiting_.front();
                waiting_.pop_front();
            }
            run_.work(slot->game, worker, slot->result);
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                slot->done = true;
            }
            done_.notify_all();
        }
    }

    const GameRun& run_;
    std::mutex mutex_;
    std::condition_variable ready_, done_;
    std::deque<Slot*> waiting_;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

void applySettings(const record::GameSetup& setup) {
    // Settings, geometry and no given start: the games bring their own FEN to their own
    // positions.
    record::GameSetup plain = setup;
    plain.fen.clear();
    std::string error;
    const std::unique_ptr<rules::Position> scratch = std::make_unique<rules::Position>();
    record::startFrom(*scratch, plain, error);
}

int defaultJobs() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : int(n);
}

int runGames(const GameRun& run, const std::string& path, GameTotals& totals) {
    totals = GameTotals{};
    // A regular file only: a FIFO is never waited on, nor a device read without end.
    record::FileStream file;
    std::string problem;
    if (!file.open(path, true, problem)) {
        std::fprintf(stderr, "zuvik-engine %s: %s\n", run.command, problem.c_str());
        return 1;
    }
    std::istream in(&file);
    // The games are counted first, for the progress line.
    int all = 0;
    if (run.progress) {
        record::PdnReader counter(in);
        for (record::PdnGame g; counter.next(g);) ++all;
        in.clear();
        in.seekg(0);
    }
    record::PdnReader reader(in);
    const auto start = std::chrono::steady_clock::now();

    // The games read and not yet written, in the file's order; a few for each worker, so
    // that none waits while the one in front is still being worked on.
    std::deque<std::unique_ptr<Slot>> window;
    const size_t windowSize = run.jobs <= 1 ? 1 : size_t(run.jobs) * 4;
    std::unique_ptr<Slot> held;  // a game of other settings, waiting for the window to empty
    bool haveSettings = false, readAll = false, stopped = false, lost = false, progressShown = false;
    record::GameSetup settings;
    Workers workers(run);

    const auto writeFront = [&] {
        const Slot& s = *window.front();
        if (s.result.finished && !lost) {
            std::fputs(s.result.out.c_str(), stdout);
            if (!s.result.err.empty()) {
                std::fflush(stdout);
                if (progressShown) std::fputc('\n', stderr);  // the progress line stays whole
                progressShown = false;
                std::fputs(s.result.err.c_str(), stderr);
            }
            if (s.result.refused) {
                ++totals.refused;
            } else {
                ++totals.written;
                totals.marked += s.result.marked;
            }
            // Game by game, so that whatever stops the run keeps every game before it.
            if (!outputWritten()) lost = true;
            if (run.progress && !s.result.refused && !lost) {
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const int finished = totals.written + totals.refused;
                progressShown = true;
                std::fprintf(stderr, "\r%s %d of %d games, %.2f s a game, about %s left   ", run.doneWord,
                             totals.written, all, seconds / totals.written,
                             timeLeft(seconds / finished * (all > finished ? all - finished : 0)).c_str());
            }
        }
        window.pop_front();
    };

    for (;;) {
        if (!stopped && (interruptRequested() || lost)) {
            stopped = true;
            // The searches under way end at their next pulse; nothing more is read.
            stopSearches();
            workers.dropWaiting();
            held.reset();
        }
        // Read while there is room; a change of settings waits for the window to empty.
        while (!stopped && !readAll && window.size() < windowSize) {
            std::unique_ptr<Slot> slot = std::move(held);
            if (!slot) {
                slot = std::make_unique<Slot>();
                if (!reader.next(slot->game)) {
                    readAll = true;
                    break;
                }
                ++totals.games;
            }
            record::GameSetup setup;
            std::string error;
            if (slot->game.error.empty() && record::setupFromTags(slot->game, setup, error) &&
                (!haveSettings || !sameSettings(setup, settings))) {
                if (!window.empty()) {
                    held = std::move(slot);
                    break;
                }
                setup.fen.clear();
                run.applySettings(setup);
                settings = setup;
                haveSettings = true;
            }
            window.push_back(std::move(slot));
            workers.give(*window.back());
        }
        if (window.empty()) {
            if (stopped || (readAll && !held)) break;
            continue;
        }
        if (workers.isDone(*window.front()) || workers.waitFor(*window.front())) writeFront();
    }

    if (lost) {
        totals.outputLost = true;
        if (progressShown) std::fputc('\n', stderr);
        return outputFailed(run.command);
    }
    if (stopped) {
        totals.interrupted = true;
        std::fprintf(stderr, "%szuvik-engine: interrupted: %d games %s and written\n",
                     run.progress ? "\n" : "", totals.written, run.doneWord);
        return INTERRUPTED_STATUS;
    }
    if (progressShown) std::fputc('\n', stderr);
    if (totals.games == 0)
        std::fprintf(stderr, "zuvik-engine %s: %s holds no game\n", run.command, path.c_str());
    return totals.refused == 0 && totals.games > 0 ? 0 : 1;
}

}  // namespace cli
