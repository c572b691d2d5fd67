// What the rules and the computer player show and read go through one view. The game
// installs one that draws on the screen and plays the tones; the command line, perft,
// the fuzzers and the tests keep the quiet one, which needs no PC at all.
#pragma once
#include <cstdint>

#include "common/keys.h"
#include "rules/board.h"

namespace rules {

using common::KeyCode;

// What the computer's search tells as it goes: its counters and its best move at the root
// so far.
struct SearchProgress {
    uint64_t nodes = 0;
    int16_t maxPly = 0;
    int16_t iq = 0;
    Square bestFrom = 0;
    int16_t bestOffset = 0;
    int16_t bestScore = 0;
};

class View {
public:
    virtual ~View() = default;

    // A game move just made on the board: piece left from, captured was taken on mid.
    virtual void animateMove(Square from, Square to, int16_t piece, int16_t captured, Square mid) = 0;
    virtual void redrawBoard() = 0;
    // Five short tones of random pitch; the five draws from the random source are made
    // whether or not anything sounds, so the sequence never depends on the view.
    virtual void randomTones() = 0;
    virtual void risingSweep() = 0;
    virtual void announceWinner(bool whiteWins) = 0;

    // The computer's turn and its search steps.
    virtual void turnStarts() = 0;
    virtual void badBookMove() = 0;
    virtual void iterationStarts(const SearchProgress& progress, int32_t elapsedTicks) = 0;
    virtual void rootMoveSearched(const SearchProgress& progress, int32_t elapsedTicks, int16_t index,
                                  Square from, int16_t offset) = 0;
    virtual void stepStatistics(const SearchProgress& progress, int32_t seconds) = 0;
    [[noreturn]] virtual void illegalComputerMove(const char* message) = 0;
    // Around every search step (the quiet view's hooks for checks and progress).
    virtual void searchStarts() {}
    virtual void searchEnded() {}
    // Called every SEARCH_PULSE_MOVES moves the search makes; true stops the search as
    // ESC would. The game's view never stops it here.
    virtual bool searchPulse() { return false; }

    // The key poll (ESC, Ctrl-F) and the one between root moves (the game keeps it as its
    // last key).
    virtual KeyCode pollKey() = 0;
    virtual KeyCode pollKeyAtRoot() { return pollKey(); }
    // The BIOS tick count, told first how many moves the search has made since the last
    // look (a virtual PC's clock runs on that work).
    virtual int32_t searchTicks(uint64_t movesSinceLastLook) = 0;
};

constexpr uint64_t SEARCH_PULSE_MOVES = 1u << 16;

// The view in use; the quiet one until another is installed.
View& view();
void installView(View& v);
void installQuietView();

}  // namespace rules
