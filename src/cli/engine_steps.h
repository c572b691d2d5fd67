// The computer player's pieces as the commands run them.
#pragma once
#include <cstdint>

#include "engine/search.h"

namespace cli {

// One search step as the computer's turn sets it up, on the search's position and its side
// to move: at level 0 (no time control) with this IQ, or with the thinking time of a level.
void searchStep(engine::Search& search, int16_t iq, int32_t level = 0);

// The search step for a capture's further jump from the square just landed on, as the
// computer's turn runs it (a level's time counted from now).
void continuationStep(engine::Search& search);

// The search's evaluation set-up with its position as the root, then its score.
int16_t rootEvaluation(engine::Search& search);

}  // namespace cli
