// The side to move's list built from the shadow bitboard: the same entries in the same
// order as the cell generator gives, and the leaf's "is there a capture?" alone.
#pragma once
#include <cstdint>

#include "rules/movegen.h"
#include "rules/shadow.h"

namespace rules {

// As generateSideMoves, for a position whose shadow is in step with the cells; returns
// the list's length too, for a caller that goes straight on with it.
int16_t generateSideFromShadow(const Position& position, MoveLists& lists);
// The same for a caller that knows whose move it is (it must be the side to move).
int16_t generateBlackFromShadow(const Position& position, MoveLists& lists);
int16_t generateWhiteFromShadow(const Position& position, MoveLists& lists);
template <int16_t SIDE>
int16_t generateFromShadowOf(const Position& position, MoveLists& lists) {
    return SIDE == BLACK ? generateBlackFromShadow(position, lists)
                         : generateWhiteFromShadow(position, lists);
}
// The same, built for processors with LZCNT and BMI1: only for code that runs on them
// (rules/processor.h), where it may be the other build.
int16_t generateBlackFromShadowWithBitScans(const Position& position, MoveLists& lists);
int16_t generateWhiteFromShadowWithBitScans(const Position& position, MoveLists& lists);
template <int16_t SIDE>
int16_t generateFromShadowOfWithBitScans(const Position& position, MoveLists& lists) {
    return SIDE == BLACK ? generateBlackFromShadowWithBitScans(position, lists)
                         : generateWhiteFromShadowWithBitScans(position, lists);
}
#ifdef ZUVIK_CHECK_BITBOARD
// Abort when the cell generator disagrees.
void checkCaptureTest(const Position& position, MoveLists& lists, bool found);
void checkJumpTest(const Position& position, bool fromShadow, bool fromCells);
// Abort unless the cell generator, on the cells of bits with side to move, finds a
// capture just when capture says so and a list of firstSteps entries.
void checkPerftPosition(const Shadow& bits, int16_t side, bool capture, int firstSteps);
#endif

// Whether SIDE, the side to move, has a capture; builds no list (the lists are for the
// check build's comparison).
template <int16_t SIDE>
inline bool sideHasCaptureOf(const Position& position, [[maybe_unused]] MoveLists& lists) {
    const bool found = anyCapture(sideView<SIDE>(position.shadow));
#ifdef ZUVIK_CHECK_BITBOARD
    checkCaptureTest(position, lists, found);
#endif
    return found;
}

// Whether the side to move has a capture.
inline bool sideHasCapture(const Position& position, MoveLists& lists) {
    return position.sideToMove == BLACK ? sideHasCaptureOf<BLACK>(position, lists)
                                        : sideHasCaptureOf<WHITE>(position, lists);
}

}  // namespace rules
