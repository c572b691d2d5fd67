// The computer player's pieces as the commands run them.
#pragma once
#include <cstdint>

namespace cli {

// One search step as the computer's turn sets it up at level 0 (no time control), with
// this IQ, on the current position and side to move.
void searchStep(int16_t iq);

// The search's evaluation set-up with the current position as the root, then its score.
int16_t rootEvaluation();

}  // namespace cli
