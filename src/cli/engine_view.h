// zuvik-engine's view of the search: quiet, but a long search says how far it has got on
// stderr every few seconds, and Ctrl-C during a search stops it cleanly with its best move
// so far instead of killing the process.
#pragma once
#include <chrono>

#include "engine/search.h"
#include "rules/quiet_view.h"

namespace cli {

class EngineView : public rules::QuietView {
public:
    void searchStarts() override;
    void searchEnded() override;
    bool searchPulse() override;

    void setProgress(bool on) { progress_ = on; }
    bool progress() const { return progress_; }
    // The search this view reports on (the game's search unless set).
    void setSearch(const engine::Search* search) { search_ = search; }
    const engine::Search& search() const;

private:
    bool progress_ = true;
    const engine::Search* search_ = nullptr;
    std::chrono::steady_clock::time_point searchStart_, lastReport_;
};

// The view every zuvik-engine command runs with; installs it (and its SIGINT handler).
EngineView& engineView();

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
