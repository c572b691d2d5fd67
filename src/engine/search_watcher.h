// What the computer's turn and its search tell as they go, and what they ask of the
// world: the key waiting, the clock. The game's watcher draws the panel from the progress
// it is given and polls the PC's keys; zuvik-engine's and the tests' are quiet ones. The
// board's own events (moves shown, tones, the end) go to the rules' view instead.
#pragma once
#include <chrono>
#include <cstdint>

#include "common/keys.h"
#include "rules/board.h"

namespace engine {

// The search's counters, its best move at the root so far and the root move it is on.
struct SearchProgress {
    uint64_t nodes = 0;
    int16_t maxPly = 0;
    int16_t iq = 0;
    rules::Square bestFrom = 0;
    int16_t bestOffset = 0;
    int16_t bestScore = 0;
    // The root move being searched: its place in the root's list (1-based; 0 before the
    // first), the list's length and the move.
    int16_t rootIndex = 0, rootCount = 0;
    rules::Square rootFrom = 0;
    int16_t rootOffset = 0;
};

class SearchWatcher {
public:
    virtual ~SearchWatcher() = default;

    // The computer's turn and its search steps.
    virtual void turnStarts() = 0;
    virtual void badBookMove() = 0;
    virtual void iterationStarts(const SearchProgress& progress, int32_t elapsedTicks) = 0;
    virtual void rootMoveSearched(const SearchProgress& progress, int32_t elapsedTicks, int16_t index,
                                  rules::Square from, int16_t offset) = 0;
    virtual void stepStatistics(const SearchProgress& progress, int32_t seconds) = 0;
    [[noreturn]] virtual void illegalComputerMove(const char* message) = 0;
    // Around every search step (the hooks of zuvik-engine and of the checks).
    virtual void searchStarts() {}
    virtual void searchEnded(const SearchProgress&) {}
    // Called every SEARCH_PULSE_MOVES moves the search makes; true stops the search as
    // ESC would. The game's watcher never stops it here.
    virtual bool searchPulse(const SearchProgress&) { return false; }

    // The key poll (ESC, Ctrl-F) and the one between root moves (the game keeps it as its
    // last key).
    virtual common::KeyCode pollKey() = 0;
    virtual common::KeyCode pollKeyAtRoot() { return pollKey(); }
    // The BIOS tick count, told first how many moves the search has made since the last
    // look (a virtual PC's clock runs on that work).
    virtual int32_t searchTicks(uint64_t movesSinceLastLook) = 0;
};

constexpr uint64_t SEARCH_PULSE_MOVES = 1u << 16;

// No screen, no keys: real time for the tick count. It keeps nothing but its start, so
// any number of searches in any threads may share one.
class QuietWatcher : public SearchWatcher {
public:
    QuietWatcher();

    void turnStarts() override {}
    void badBookMove() override {}
    void iterationStarts(const SearchProgress&, int32_t) override {}
    void rootMoveSearched(const SearchProgress&, int32_t, int16_t, rules::Square, int16_t) override {}
    void stepStatistics(const SearchProgress&, int32_t) override {}
    // Says it on stderr and ends the process with status 1.
    [[noreturn]] void illegalComputerMove(const char* message) override;
    common::KeyCode pollKey() override { return 0; }
    // BIOS ticks (1193182 / 65536 per second) of real time since this watcher was made.
    int32_t searchTicks(uint64_t movesSinceLastLook) override;

private:
    std::chrono::steady_clock::time_point start_;
};

// What a search given no watcher of its own reports to.
SearchWatcher& quietWatcher();

}  // namespace engine
