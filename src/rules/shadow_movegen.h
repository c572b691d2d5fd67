// The side to move's list built from the shadow bitboard: the same entries in the same
// order as the cell generator gives, and the leaf's "is there a capture?" alone.
#pragma once
#include <cstdint>

namespace rules {

// As generateSideMoves, for a position whose shadow is in step with the cells.
void generateSideFromShadow();
// Whether the side to move has a capture; builds no list.
bool sideHasCapture();
// The number of steps of the side to move, or -1 when it has a capture; builds no list.
int16_t quietMoveCount();

}  // namespace rules
