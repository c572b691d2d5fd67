// The shared random source: one 32-bit state, 1 at program start, never reseeded.
#pragma once
#include <cstdint>

namespace rules {

// state = state * 22695477 + 1; returns bits 16 to 30 of the new state (0..32767).
int16_t nextRandom();
void resetRandom();

}  // namespace rules
