// The computer's turn: time allowance, book, search steps, statistics and the move.
#pragma once
#include <cstdint>

namespace engine {

void computerTurn();

// The status panel lives in the play layer above; the game wires it in. Without it
// (the command-line tools) the turn simply skips the panel redraw.
extern void (*showStatusPanelHook)();

// Search state, statistics and killer tables back to their start-of-program values.
void resetEngineState();

}  // namespace engine
