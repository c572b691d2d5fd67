/*
 * Plays the whole program on a virtual PC with seeded random input and gathers figures and
 * failures. Each run attaches a new machine whose polls call back into Impl, which checks the
 * game, decides whether the run goes on and feeds the next key or mouse action. Runs are ended by
 * throwing RunEnd through the program back to runOnce. A second thread watches real time for a
 * program that stops polling, and shares the machine pointer and the stall flag with runOnce under
 * a mutex.
 */
#include "monkey/monkey.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/main_flow.h"
#include "engine/search.h"
#include "monkey/game_watch.h"
#include "monkey/random_input.h"
#include "pc/machine.h"
#include "play/game_view.h"
#include "rules/board.h"
#include "screen/input.h"

namespace monkey {
namespace {

// A steady clock, so that setting the system time cannot stretch or cut the budgets and stall
// limits.
int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct RunEnd {};  // thrown from a poll to end the current program run

}  // namespace

struct Monkey::Impl : pc::ScriptHook {
    Config config;
    Figures figures;
    InputSource input;
    GameWatch games;
    std::string searchFailure;
    int64_t startRealNs = steadyNs();
    double finishedVirtualSeconds = 0;  // of the runs before this one

    // Points to a local of runOnce and is null between runs. It is changed only under watchMutex,
    // because the watchdog calls through it.
    pc::Machine* machine = nullptr;
    int64_t nextInputNs = 0;
    int64_t lastInputPollNs = 0;
    bool adapterPending = false;
    int64_t lastProgressRealNs = steadyNs();

    // The real-time watchdog: a program stuck without touching the PC at all.
    std::mutex watchMutex;
    std::condition_variable watchWake;
    // Atomic because polls write it without taking the mutex.
    std::atomic<int64_t> lastPollRealNs{steadyNs()};
    bool watchDone = false;
    bool realStall = false;
    std::thread watchdog;

    // The thread starts in the body, when all the members it reads have been initialised.
    explicit Impl(const Config& c) : config(c), input(c.seed) {
        watchdog = std::thread([this] { watch(); });
    }
    ~Impl() {
        {
            // The flag is set under the lock so the wake-up cannot be missed. The lock must be
            // released before the join, since the watchdog needs it to leave its wait.
            std::lock_guard lock(watchMutex);
            watchDone = true;
        }
        watchWake.notify_all();
        watchdog.join();
    }

    void watch() {
        std::unique_lock lock(watchMutex);
        int64_t quitAskedNs = 0;
        // Looks twice a second and holds the mutex except while waiting, so the machine cannot go
        // away during a pass.
        while (!watchWake.wait_for(lock, std::chrono::milliseconds(500), [this] { return watchDone; })) {
            const double stalled = double(steadyNs() - lastPollRealNs.load()) / 1e9;
            if (!machine || stalled < config.stallRealSeconds) {
                // A poll since the last look, or the end of the run, cancels the countdown to the
                // forced exit.
                quitAskedNs = 0;
                continue;
            }
            // Two stages: with the default limit of 300 s the quit is asked for at about 300 s,
            // and the process is ended a minute later if there is still no poll.
            if (quitAskedNs == 0) {
                realStall = true;
                machine->requestQuit();  // unwinds the program at its next touch of the PC
                quitAskedNs = steadyNs();
            } else if (steadyNs() - quitAskedNs > 60'000'000'000) {
                std::fprintf(stderr, "monkey: the program has not touched the PC for %.0f s; giving up\n",
                             stalled);
                figures.print(stderr);
                // The stuck thread cannot be unwound from here, so the process ends without
                // running destructors; the figures are printed first for that reason.
                std::_Exit(4);
            }
        }
    }

    // Finished runs plus the current one: 500 s done and a machine at 40 s make 540.
    double virtualNow() const {
        return finishedVirtualSeconds + (machine ? double(machine->nowNs()) / 1e9 : 0);
    }
    double realNow() const { return double(steadyNs() - startRealNs) / 1e9; }
    bool inputsSpent() const { return config.maxInputs != 0 && figures.inputs >= config.maxInputs; }

    // Never returns: it records the failure with its seed and run number, then throws. Callers
    // outside a poll have to catch RunEnd themselves.
    void fail(const std::string& what) {
        char where[160];
        std::snprintf(where, sizeof where,
                      "seed %llu run %llu at %.1f s virtual: ", static_cast<unsigned long long>(config.seed),
                      static_cast<unsigned long long>(figures.runs),
                      machine ? double(machine->nowNs()) / 1e9 : 0.0);
        figures.failures.push_back(where + what);
        std::fprintf(stderr, "monkey: FAILURE %s\n", figures.failures.back().c_str());
        throw RunEnd{};
    }

    int64_t nextActionNs() const override { return nextInputNs; }

    void onPoll(bool inputWait, bool /*idle*/) override {
        const int64_t now = machine->nowNs();
        // Every poll counts as a sign of life for the watchdog, not only those that wait for
        // input.
        lastPollRealNs = steadyNs();
        if (!searchFailure.empty()) {
            // Taken out before fail throws, so the same message is not reported twice.
            std::string what = std::move(searchFailure);
            searchFailure.clear();
            fail(what);
        }
        if (config.progress && steadyNs() - lastProgressRealNs > 10'000'000'000) {
            lastProgressRealNs = steadyNs();
            std::fprintf(stderr,
                         "monkey: %.0f s real, %.2f virtual hours, %llu inputs, %llu games, %llu moves, %zu "
                         "failures\n",
                         realNow(), virtualNow() / 3600, static_cast<unsigned long long>(figures.inputs),
                         static_cast<unsigned long long>(figures.games),
                         static_cast<unsigned long long>(figures.moves), figures.failures.size());
        }
        if (!inputWait) return;
        // Catches a program that still polls but no longer asks for input, in virtual time: with a
        // limit of 120 s, a gap of 121 s fails.
        if (double(now - lastInputPollNs) / 1e9 > config.stallVirtualSeconds)
            fail("no input poll for " + std::to_string((now - lastInputPollNs) / 1'000'000'000) + " s");
        lastInputPollNs = now;
        // The board is checked before a new input is given, so a failure is reported ahead of any
        // further input.
        const std::string wrong = games.atInputPoll(figures);
        if (!wrong.empty()) fail(wrong);
        // Waits until the pause is over and earlier keys have been read, so that inputs do not
        // pile up.
        if (now < nextInputNs || machine->keysPending()) return;
        if (inputsSpent() || virtualNow() >= config.virtualSeconds || realNow() >= config.realSeconds)
            throw RunEnd{};
        const Input in = adapterPending ? input.adapterChoice() : input.next();
        adapterPending = false;
        // Each value is mixed in and then multiplied, so order matters as well as content. The
        // unsigned product simply wraps.
        for (int64_t v : {now, int64_t(in.mouse), int64_t(in.character), int64_t(in.scanCode), int64_t(in.x),
                          int64_t(in.y), int64_t(in.buttons), in.pauseNs})
            figures.inputDigest = (figures.inputDigest ^ uint64_t(v)) * 1099511628211ull;
        if (in.mouse) {
            machine->setMouse(in.x, in.y, in.buttons);
            ++figures.mouseActions;
        } else {
            machine->pushKey(in.character, in.scanCode);
            ++figures.keys;
        }
        ++figures.inputs;
        nextInputNs = now + in.pauseNs;
    }
};

Monkey::Monkey(const Config& config) : impl_(new Impl(config)) {}
Monkey::~Monkey() {
    // The static watcher holds pointers into impl_, so they are cleared before it is deleted.
    watchSearches(nullptr, nullptr);
    delete impl_;
}

const Figures& Monkey::figures() const {
    return impl_->figures;
}

// The failure limit is tested only here, between runs; a failure has already ended its own run.
bool Monkey::budgetSpent() const {
    return impl_->inputsSpent() || impl_->virtualNow() >= impl_->config.virtualSeconds ||
           impl_->realNow() >= impl_->config.realSeconds ||
           int(impl_->figures.failures.size()) >= impl_->config.maxFailures;
}

void Monkey::runOnce(const std::function<void()>& program, bool answerAdapter) {
    Impl& m = *impl_;
    pc::Machine machine(pc::ClockKind::Virtual);
    machine.setScriptHook(&m);
    pc::attach(&machine);
    {
        std::lock_guard lock(m.watchMutex);
        m.machine = &machine;
        m.realStall = false;
    }
    m.lastPollRealNs = steadyNs();
    m.nextInputNs = 0;
    m.lastInputPollNs = 0;
    m.adapterPending = answerAdapter;
    m.games.reset();
    m.searchFailure.clear();
    // Has to come before the program starts, because run() passes on the watcher that is set here.
    engine::gameSearch.watchWith(&watchSearches(&m.figures, &m.searchFailure));
    // Counted before the run, so a failure message carries this run's number, starting at 1.
    ++m.figures.runs;
    try {
        program();
    } catch (const RunEnd&) {
    } catch (const pc::ProgramExit& e) {
        // fail throws RunEnd, and the handlers beside this one do not catch what is thrown inside
        // it.
        try {
            m.fail("the program ended itself with status " + std::to_string(e.status));
        } catch (const RunEnd&) {
        }
    } catch (const pc::ProgramQuit&) {
        bool stalled;
        {
            std::lock_guard lock(m.watchMutex);
            // Tells the watchdog's quit, which is a failure, from any other quit, which just ends
            // the run.
            stalled = m.realStall;
        }
        try {
            if (stalled)
                m.fail("stuck: no call of the PC for " + std::to_string(int(m.config.stallRealSeconds)) +
                       " s");
        } catch (const RunEnd&) {
        }
    }
    {
        // The time is added and the pointer cleared in one locked step, before the local machine
        // is destroyed.
        std::lock_guard lock(m.watchMutex);
        m.finishedVirtualSeconds += double(machine.nowNs()) / 1e9;
        m.machine = nullptr;
    }
    m.figures.virtualSeconds = m.finishedVirtualSeconds;
    m.figures.realSeconds = m.realNow();
    pc::attach(nullptr);
}

void Monkey::run() {
    Impl& m = *impl_;
    while (!budgetSpent()) {
        // Reset first, so that the settings drawn below are not lost.
        app::resetProgramState();
        // Every board the title screen can reach, so that small and odd boards get as
        // much play as the standard one; the monkey's keys change them further.
        rules::settings.width = int16_t(m.input.uniform(4, 10));
        // These draws use the same source as the inputs, so changing their number or order changes
        // what a seed plays.
        rules::settings.height = int16_t(m.input.uniform(4, 10));
        rules::settings.cornerShape = int16_t(m.input.uniform(0, 1));
        rules::settings.variant = int16_t(m.input.uniform(0, 2));
        // Drawn after the width and height because they set its limit: 4 men on a 4x4 board, 25 on
        // a 10x10.
        rules::settings.menPerSide =
            int16_t(m.input.uniform(1, rules::settings.width * rules::settings.height / 4));
        // A quick computer most of the time.
        const int roll = m.input.uniform(0, 99);
        // Rolls 0-79 give level 0, 80-94 level 1 and 95-99 level 2.
        screen::playOptions.level = roll < 80 ? 0 : roll < 95 ? 1 : 2;
        engine::gameSearch.IQ = int16_t(m.input.uniform(0, 40));
        // With the watcher runOnce gave the game's search.
        runOnce([] { app::runProgramWith(play::gameView(), engine::gameSearch.watcher()); }, true);
    }
}

void Figures::print(std::FILE* out) const {
    std::fprintf(
        out,
        "monkey figures: %llu inputs (%llu keys, %llu mouse), %llu program runs, %llu games, %llu moves\n",
        static_cast<unsigned long long>(inputs), static_cast<unsigned long long>(keys),
        static_cast<unsigned long long>(mouseActions), static_cast<unsigned long long>(runs),
        static_cast<unsigned long long>(games), static_cast<unsigned long long>(moves));
    std::fprintf(out,
                 "monkey figures: %llu board checks against the record, %llu searches checked, %llu checks "
                 "skipped (record full)\n",
                 static_cast<unsigned long long>(boardChecks), static_cast<unsigned long long>(searchChecks),
                 static_cast<unsigned long long>(recordFullSkips));
    std::fprintf(out, "monkey figures: %.2f virtual hours in %.1f real seconds, %zu failures\n",
                 virtualSeconds / 3600, realSeconds, failures.size());
    std::fprintf(out, "monkey figures: inputs digest %016llx\n",
                 static_cast<unsigned long long>(inputDigest));
    std::fprintf(out, "monkey figures: games by width 4-10:");
    // The size itself is the index, so slots 0 to 3 are left out.
    for (int w = 4; w <= 10; ++w) std::fprintf(out, " %d", widths[w]);
    std::fprintf(out, "; height 4-10:");
    for (int h = 4; h <= 10; ++h) std::fprintf(out, " %d", heights[h]);
    std::fprintf(out, "; corner 0/1: %d %d; variants: %d %d %d; CGA/EGA/VGA: %d %d %d\n", corners[0],
                 corners[1], variants[0], variants[1], variants[2], adapters[0], adapters[1], adapters[2]);
    for (const std::string& f : failures) std::fprintf(out, "monkey failure: %s\n", f.c_str());
}

}  // namespace monkey
