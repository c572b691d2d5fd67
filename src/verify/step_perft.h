// Perft through the search's own step, generator and continuation rule, made and taken
// back in place: slower than perft's bitboard walk, but its counts certify the code the
// search plays with.
#pragma once
#include <cstdint>

#include "rules/position.h"

namespace rules {

// Positions after depth complete moves of position (its side to move first), or -1 when
// the chains would need more move stack than there is; walked on a copy.
int64_t stepPerft(const Position& position, int16_t depth);

}  // namespace rules
