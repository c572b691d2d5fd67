// The end of the game in the three variants, announced on the panel.
#pragma once
#include <cstdint>

namespace rules {

// 0 the game goes on, 1 Black has won, 2 White has won.
int16_t checkGameEnd();

// The same decision without the announcement; it too leaves the root list and the piece
// counts freshly made.
int16_t gameWinner();

}  // namespace rules
