// The side to move's list built from the shadow bitboard: the same entries in the same
// order as the cell generator gives, and the leaf's "is there a capture?" alone.
#pragma once
#include <cstdint>

#include "rules/shadow.h"

namespace rules {

// As generateSideMoves, for a position whose shadow is in step with the cells.
void generateSideFromShadow();
#ifdef ZUVIK_CHECK_BITBOARD
// Abort when the cell generator disagrees.
void checkCaptureTest(bool found);
void checkJumpTest(bool fromShadow, bool fromCells);
#endif

// Whether the side to move has a capture; builds no list.
inline bool sideHasCapture() {
    const bool found = sideToMove == BLACK ? anyCapture(sideView<BLACK>()) : anyCapture(sideView<WHITE>());
#ifdef ZUVIK_CHECK_BITBOARD
    checkCaptureTest(found);
#endif
    return found;
}
// The number of steps of the side to move, or -1 when it has a capture; builds no list.
int16_t quietMoveCount();

}  // namespace rules
