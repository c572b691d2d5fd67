// zuvik-engine's watcher of the search: quiet, but a long search says how far it has got
// on stderr every few seconds, and Ctrl-C during a search stops it cleanly with its best
// move so far instead of killing the process.
#pragma once
#include <chrono>

#include "engine/search_watcher.h"

namespace cli {

class EngineWatcher : public engine::QuietWatcher {
public:
    void searchStarts() override;
    void searchEnded(const engine::SearchProgress& progress) override;
    bool searchPulse(const engine::SearchProgress& progress) override;

    void setProgress(bool on) { progress_ = on; }
    bool progress() const { return progress_; }

private:
    bool progress_ = true;
    std::chrono::steady_clock::time_point searchStart_, lastReport_;
};

// The watcher of the game's search every zuvik-engine command runs with; gives it to the
// game's search (and sets its SIGINT handler).
EngineWatcher& engineWatcher();

// From now on Ctrl-C, at any time, only asks the command to stop: a search under way ends
// at its next pulse, and the command (one that runs many) checks interruptRequested()
// to write what it finished and end with INTERRUPTED_STATUS.
void catchInterrupts();
bool interruptRequested();
// Stops every search under way at its next pulse, as Ctrl-C would.
void stopSearches();

// Exit status after an interrupted search (128 + SIGINT).
constexpr int INTERRUPTED_STATUS = 130;

}  // namespace cli
