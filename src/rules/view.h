// What the rules show of the board go through one view: a move made, the board redrawn,
// the tones, the end of the game. The game installs one that draws on the screen and plays
// the tones; the command line, perft, the fuzzers and the tests keep the quiet one, which
// needs no PC at all. The computer's turn reports on its search to a watcher of its own
// (engine/search_watcher.h).
#pragma once
#include <cstdint>

#include "rules/board.h"

namespace rules {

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
};

// The view in use; the quiet one until another is installed.
View& view();
void installView(View& v);
void installQuietView();

}  // namespace rules
