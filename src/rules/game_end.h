// The end of the game in the three variants, announced on the panel.
#pragma once
#include <cstdint>

namespace rules {

// 0 the game goes on, 1 Black has won, 2 White has won.
int16_t checkGameEnd();

}  // namespace rules
