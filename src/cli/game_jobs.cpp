#include "cli/game_jobs.h"

#include <unistd.h>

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
    record::PdnGame game;  // a file's game
    int number = 0;        // a numbered game
    GameResult result;
    bool done = false;  // the worker is finished with it
};

using Work = std::function<void(Slot& slot, int worker)>;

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
    // jobs threads, each a worker of its own; one job runs on the calling thread.
    Workers(int jobs, const Work& work) : work_(work) {
        for (int w = 0; w < jobs && jobs > 1; ++w) threads_.emplace_back([this, w] { serve(w); });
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
            work_(slot, 0);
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
            work_(*slot, worker);
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                slot->done = true;
            }
            done_.notify_all();
        }
    }

    const Work& work_;
    std::mutex mutex_;
    std::condition_variable ready_, done_;
    std::deque<Slot*> waiting_;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

// What the feed says when asked for the next game.
enum class Next {
    Game,  // slot holds it
    Wait,  // it waits for every game before it to be written (asked again then)
    End,   // no more
};
using Feed = std::function<Next(std::unique_ptr<Slot>& slot, bool nothingInFlight)>;

struct Order {
    const char* command;
    const char* doneWord;
    bool progress;
    int jobs;
};

// Runs the games the feed gives, writing each one's output in the feed's order. Returns 0
// when every game was run, else the status to end with (the line said why).
int runInOrder(const Order& order, const Work& work, const Feed& feed, int all, GameTotals& totals) {
    const auto start = std::chrono::steady_clock::now();
    // The games read and not yet written, in order; a few for each worker, so that none
    // waits while the one in front is still being worked on.
    std::deque<std::unique_ptr<Slot>> window;
    const size_t windowSize = order.jobs <= 1 ? 1 : size_t(order.jobs) * 4;
    bool readAll = false, stopped = false, lost = false, progressShown = false;
    int stopStatus = 0;
    const bool sharedTerminal = isatty(1) && isatty(2);
    Workers workers(order.jobs, work);

    const auto writeFront = [&] {
        const Slot& s = *window.front();
        if (s.result.finished && !lost && stopStatus == 0) {
            if (progressShown && sharedTerminal) {
                std::fputs("\r\033[K", stderr);  // the game's lines take the progress line's place
                progressShown = false;
            }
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
            stopStatus = s.result.stopStatus;
            if (order.progress && !s.result.refused && !lost && stopStatus == 0) {
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const int finished = totals.written + totals.refused;
                progressShown = true;
                std::fprintf(stderr, "\r%s %d of %d games, %.2f s a game, about %s left   ", order.doneWord,
                             totals.written, all, seconds / totals.written,
                             timeLeft(seconds / finished * (all > finished ? all - finished : 0)).c_str());
            }
        }
        window.pop_front();
    };

    for (;;) {
        if (!stopped && (interruptRequested() || lost || stopStatus != 0)) {
            stopped = true;
            // The searches under way end at their next pulse; nothing more is read.
            stopSearches();
            workers.dropWaiting();
        }
        while (!stopped && !readAll && window.size() < windowSize) {
            std::unique_ptr<Slot> slot;
            const Next next = feed(slot, window.empty());
            if (next == Next::End) readAll = true;
            if (next != Next::Game) break;
            window.push_back(std::move(slot));
            workers.give(*window.back());
        }
        if (window.empty()) {
            if (stopped || readAll) break;
            continue;
        }
        if (workers.isDone(*window.front()) || workers.waitFor(*window.front())) writeFront();
    }

    if (progressShown) std::fputc('\n', stderr);
    if (lost) {
        totals.outputLost = true;
        return outputFailed(order.command);
    }
    if (stopStatus != 0) return stopStatus;
    if (stopped) {
        totals.interrupted = true;
        std::fprintf(stderr, "zuvik-engine: interrupted: %d games %s and written\n", totals.written,
                     order.doneWord);
        return INTERRUPTED_STATUS;
    }
    return 0;
}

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
    // The games are counted first, for the progress line. A file of up to KEPT_BYTES is
    // read once, its games kept as they are counted (a game read takes some 25 times its
    // text); a bigger one is read again after the count.
    constexpr std::streamoff KEPT_BYTES = 4 << 20;
    in.seekg(0, std::ios::end);
    const bool keep = in.tellg() <= KEPT_BYTES;
    in.seekg(0);
    int all = 0;
    std::deque<record::PdnGame> kept;
    bool readOnce = false;
    if (run.progress) {
        record::PdnReader counter(in);
        for (record::PdnGame g; counter.next(g);) {
            ++all;
            if (keep) kept.push_back(std::move(g));
        }
        readOnce = keep;
        in.clear();
        in.seekg(0);
    }
    record::PdnReader reader(in);
    std::unique_ptr<Slot> held;  // a game of other settings, waiting for the games before it
    bool haveSettings = false;
    record::GameSetup settings;
    const Feed feed = [&](std::unique_ptr<Slot>& slot, bool nothingInFlight) {
        slot = std::move(held);
        if (!slot) {
            slot = std::make_unique<Slot>();
            if (readOnce) {
                if (kept.empty()) return Next::End;
                slot->game = std::move(kept.front());
                kept.pop_front();
            } else if (!reader.next(slot->game)) {
                return Next::End;
            }
            ++totals.games;
        }
        record::GameSetup setup;
        std::string error;
        if (slot->game.error.empty() && record::setupFromTags(slot->game, setup, error) &&
            (!haveSettings || !sameSettings(setup, settings))) {
            if (!nothingInFlight) {
                held = std::move(slot);
                return Next::Wait;
            }
            setup.fen.clear();
            run.applySettings(setup);
            settings = setup;
            haveSettings = true;
        }
        return Next::Game;
    };
    const Work work = [&](Slot& slot, int worker) { run.work(slot.game, worker, slot.result); };
    const int status =
        runInOrder({run.command, run.doneWord, run.progress, run.jobs}, work, feed, all, totals);
    if (status != 0) return status;
    if (totals.games == 0)
        std::fprintf(stderr, "zuvik-engine %s: %s holds no game\n", run.command, path.c_str());
    return totals.refused == 0 && totals.games > 0 ? 0 : 1;
}

int runNumberedGames(const NumberedRun& run, int games, GameTotals& totals) {
    totals = GameTotals{};
    int next = 1;
    const Feed feed = [&](std::unique_ptr<Slot>& slot, bool) {
        if (next > games) return Next::End;
        slot = std::make_unique<Slot>();
        slot->number = next++;
        ++totals.games;
        return Next::Game;
    };
    const Work work = [&](Slot& slot, int worker) { run.work(slot.number, worker, slot.result); };
    return runInOrder({run.command, run.doneWord, run.progress, run.jobs}, work, feed, games, totals);
}

}  // namespace cli
