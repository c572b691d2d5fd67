// The side to move's list built from the shadow bitboard: the same entries in the same
// order as the cell generator gives, and the leaf's "is there a capture?" alone.
#pragma once
#include <cstdint>

#include "rules/shadow.h"

namespace rules {

// As generateSideMoves, for a position whose shadow is in step with the cells; returns
// the list's length too, for a caller that goes straight on with it.
int16_t generateSideFromShadow();
#ifdef ZUVIK_CHECK_BITBOARD
// Abort when the cell generator disagrees.
void checkCaptureTest(bool found);
void checkJumpTest(bool fromShadow, bool fromCells);
// Abort unless the cell generator, on the cells of position with side to move, finds a
// capture just when capture says so and a list of firstSteps entries.
void checkPerftPosition(const Shadow& position, int16_t side, bool capture, int firstSteps);
#endif

// Whether the side to move has a capture; builds no list.
inline bool sideHasCapture() {
    const bool found = sideToMove == BLACK ? anyCapture(sideView<BLACK>()) : anyCapture(sideView<WHITE>());
#ifdef ZUVIK_CHECK_BITBOARD
    checkCaptureTest(found);
#endif
    return found;
}

}  // namespace rules
