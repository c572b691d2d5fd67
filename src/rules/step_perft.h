// Perft through the search's own step, generator and continuation rule, made and taken
// back in place: slower than perft's bitboard walk, but its counts certify the code the
// search plays with.
#pragma once
#include <cstdint>

namespace rules {

// Positions after depth complete moves of the current position (sideToMove to move), or
// -1 when the chains would need more move stack than there is. The board, the shadow and
// sideToMove are as before afterwards.
int64_t stepPerft(int16_t depth);

}  // namespace rules
