// The computer's turn: time allowance, book, search steps, statistics and the move.
#pragma once
#include <cstdint>

namespace engine {

void computerTurn();

// timeBudget and timeUnit for this turn, from the level and the game's time so far.
void computeTimeAllowance();

// Search state, statistics and killer tables back to their start-of-program values.
void resetEngineState();

}  // namespace engine
