// The side to move's list built from the shadow bitboard: the same entries in the same
// order as the cell generator gives, and the leaf's "is there a capture?" alone.
#pragma once
#include <bit>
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
#endif

// Whether the side to move has a capture; builds no list.
inline bool sideHasCapture() {
    const bool found = sideToMove == BLACK ? anyCapture(sideView<BLACK>()) : anyCapture(sideView<WHITE>());
#ifdef ZUVIK_CHECK_BITBOARD
    checkCaptureTest(found);
#endif
    return found;
}
// The side to move's steps, when it has no capture: the movers in each direction and the
// direction's offset. Builds no list.
struct QuietSteps {
    uint64_t movers[4];
    const int16_t* offsets;

    int16_t count() const {
        return int16_t(std::popcount(movers[0]) + std::popcount(movers[1]) + std::popcount(movers[2]) +
                       std::popcount(movers[3]));
    }
};

#ifdef ZUVIK_CHECK_BITBOARD
void checkQuietSteps(bool quiet, const QuietSteps& steps);
#endif

// A side's step movers per direction, in its direction order: forward left, forward
// right, then the kings' backward left and right.
template <int16_t SIDE>
inline void stepMovers(const SideView& v, uint64_t movers[4]) {
    const int a = shadowLayout.shortShift, b = shadowLayout.longShift;
    const uint64_t upLeft = v.up & (v.empty << b), upRight = v.up & (v.empty << a);
    const uint64_t downLeft = v.down & (v.empty >> a), downRight = v.down & (v.empty >> b);
    movers[0] = SIDE == BLACK ? upLeft : downLeft;
    movers[1] = SIDE == BLACK ? upRight : downRight;
    movers[2] = SIDE == BLACK ? downLeft : upLeft;
    movers[3] = SIDE == BLACK ? downRight : upRight;
}

template <int16_t SIDE>
inline bool quietStepsOf(QuietSteps& steps) {
    const SideView v = sideView<SIDE>();
    if (anyCapture(v)) return false;
    stepMovers<SIDE>(v, steps.movers);
    steps.offsets = shadowLayout.offsets[SIDE == BLACK ? 0 : 1].step;
    return true;
}

// False when the side to move has a capture.
inline bool quietSteps(QuietSteps& steps) {
    const bool quiet = sideToMove == BLACK ? quietStepsOf<BLACK>(steps) : quietStepsOf<WHITE>(steps);
#ifdef ZUVIK_CHECK_BITBOARD
    if (!quiet) steps = QuietSteps{};
    checkQuietSteps(quiet, steps);
#endif
    return quiet;
}

}  // namespace rules
