// The view with no screen, no sound and no keys: real time for the tick count.
#pragma once
#include <chrono>

#include "rules/view.h"

namespace rules {

class QuietView : public View {
public:
    QuietView();

    void animateMove(Square, Square, int16_t, int16_t, Square) override {}
    void redrawBoard() override {}
    void randomTones() override;
    void risingSweep() override {}
    void announceWinner(bool) override {}
    void turnStarts() override {}
    void badBookMove() override {}
    void iterationStarts(const SearchProgress&, int32_t) override {}
    void rootMoveSearched(const SearchProgress&, int32_t, int16_t, Square, int16_t) override {}
    void stepStatistics(const SearchProgress&, int32_t) override {}
    // Says it on stderr and ends the process with status 1.
    [[noreturn]] void illegalComputerMove(const char* message) override;
    KeyCode pollKey() override { return 0; }
    // BIOS ticks (1193182 / 65536 per second) of real time since this view was made.
    int32_t searchTicks(uint64_t movesSinceLastLook) override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace rules
