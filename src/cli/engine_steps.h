// The computer player's pieces as the commands run them.
#pragma once
#include <cstdint>

#include "engine/search.h"

namespace cli {

// One search step as the computer's turn sets it up at level 0 (no time control), with
// this IQ, on the search's position and its side to move.
void searchStep(engine::Search& search, int16_t iq);

// The search's evaluation set-up with its position as the root, then its score.
int16_t rootEvaluation(engine::Search& search);

}  // namespace cli
