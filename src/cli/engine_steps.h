// The computer player's pieces as the commands run them.
#pragma once
#include <cstdint>

namespace cli {

// One search step as the computer's turn sets it up, on the current position and side to
// move: at level 0 (no time control) with this IQ, or with the thinking time of a level.
void searchStep(int16_t iq, int32_t level = 0);

// The search step for a capture's further jump from the square just landed on, as the
// computer's turn runs it (a level's time counted from now).
void continuationStep();

// The search's evaluation set-up with the current position as the root, then its score.
int16_t rootEvaluation();

}  // namespace cli
