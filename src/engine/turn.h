// The computer's turn: time allowance, book, search steps, statistics and the move.
#pragma once
#include <cstdint>

namespace engine {

void computerTurn();

// The status panel lives in the play layer above; the game wires it in. Without it
// (the command-line tools) the turn simply skips the panel redraw.
extern void (*showStatusPanelHook)();

// Called right before and after every search step's prepareSearch when set (selfplay's
// check that a search leaves the position exactly as it found it).
extern void (*beforeSearchHook)();
extern void (*afterSearchHook)();

// timeBudget and timeUnit for this turn, from the level and the game's time so far.
void computeTimeAllowance();

// Search state, statistics and killer tables back to their start-of-program values.
void resetEngineState();

}  // namespace engine
