// Move lists from the shadow bitboard. A side's movers in each direction are four masks;
// the list is then read piece by piece in the cell generator's scan order, each piece's
// directions in its order, so the entries match it one for one.
#include "rules/shadow_movegen.h"

#include <bit>
#include <cstdint>

#include "rules/movegen.h"
#include "rules/shadow.h"

#ifdef ZUVIK_CHECK_BITBOARD
#include <cstdio>
#include <cstdlib>
#endif

namespace rules {

namespace {

// Pieces of one side that can step (or jump) in each direction, in the generator's
// direction order for that side: forward left, forward right, then the kings' two.
struct DirectionMasks {
    uint64_t mask[4];
    int16_t offset[4];
    uint64_t any() const { return mask[0] | mask[1] | mask[2] | mask[3]; }
};

struct SideView {
    uint64_t own, enemy, kings, empty;
};

template <int16_t SIDE>
SideView sideView() {
    const uint64_t own = SIDE == BLACK ? shadow.black : shadow.white;
    const uint64_t enemy = SIDE == BLACK ? shadow.white : shadow.black;
    return {own, enemy, own & shadow.kings, shadowLayout.playable & ~(shadow.black | shadow.white)};
}

// Movers whose neighbour k bits up (towards row 1) or down is in target, and (for a jump)
// whose square beyond is in beyond.
inline uint64_t up(uint64_t movers, uint64_t target, int k) {
    return movers & (target << k);
}
inline uint64_t down(uint64_t movers, uint64_t target, int k) {
    return movers & (target >> k);
}

template <int16_t SIDE>
DirectionMasks captureMasks(const SideView& v) {
    const int a = shadowLayout.shortShift, b = shadowLayout.longShift;
    const uint64_t ul = up(up(SIDE == BLACK ? v.own : v.kings, v.enemy, b), v.empty, 2 * b);
    const uint64_t ur = up(up(SIDE == BLACK ? v.own : v.kings, v.enemy, a), v.empty, 2 * a);
    const uint64_t dl = down(down(SIDE == BLACK ? v.kings : v.own, v.enemy, a), v.empty, 2 * a);
    const uint64_t dr = down(down(SIDE == BLACK ? v.kings : v.own, v.enemy, b), v.empty, 2 * b);
    if constexpr (SIDE == BLACK)
        return {{ul, ur, dl, dr},
                {int16_t(2 * stepUpLeft), int16_t(2 * stepUpRight), int16_t(2 * stepDownLeft),
                 int16_t(2 * stepDownRight)}};
    else
        return {{dl, dr, ul, ur},
                {int16_t(2 * stepDownLeft), int16_t(2 * stepDownRight), int16_t(2 * stepUpLeft),
                 int16_t(2 * stepUpRight)}};
}

template <int16_t SIDE>
DirectionMasks stepMasks(const SideView& v) {
    const int a = shadowLayout.shortShift, b = shadowLayout.longShift;
    const uint64_t ul = up(SIDE == BLACK ? v.own : v.kings, v.empty, b);
    const uint64_t ur = up(SIDE == BLACK ? v.own : v.kings, v.empty, a);
    const uint64_t dl = down(SIDE == BLACK ? v.kings : v.own, v.empty, a);
    const uint64_t dr = down(SIDE == BLACK ? v.kings : v.own, v.empty, b);
    if constexpr (SIDE == BLACK)
        return {{ul, ur, dl, dr}, {stepUpLeft, stepUpRight, stepDownLeft, stepDownRight}};
    else
        return {{dl, dr, ul, ur}, {stepDownLeft, stepDownRight, stepUpLeft, stepUpRight}};
}

// Black scans from the highest cell down; White on the standard board from the lowest up,
// elsewhere from the highest down like Black.
template <bool ASCENDING>
int16_t emit(const DirectionMasks& d) {
    const int base = moveWindowBase;
    int16_t count = 0;
    uint64_t pieces = d.any();
    while (pieces) {
        const int bit = ASCENDING ? std::countr_zero(pieces) : 63 - std::countl_zero(pieces);
        const uint64_t one = uint64_t(1) << bit;
        pieces ^= one;
        const Square s = shadowLayout.squareOf[bit];
        for (int k = 0; k < 4; ++k) {
            if (d.mask[k] & one) {
                ++count;
                originStack[base + count] = s;
                offsetStack[base + count] = d.offset[k];
                scoreStack[base + count] = 0;
            }
        }
    }
    return count;
}

template <int16_t SIDE>
void generateSide() {
    const SideView v = sideView<SIDE>();
    piecesToScan = int16_t(piecesToScan - std::popcount(v.own));
    const bool ascending = SIDE == WHITE && settings.standardBoard == 1;
    const DirectionMasks captures = captureMasks<SIDE>(v);
    if (captures.any()) {
        moveList.capturesOnly = 1;
        moveList.count = ascending ? emit<true>(captures) : emit<false>(captures);
    } else if (moveList.capturesOnly == 0) {
        const DirectionMasks steps = stepMasks<SIDE>(v);
        moveList.count = ascending ? emit<true>(steps) : emit<false>(steps);
    } else {
        moveList.count = 0;
    }
}

template <int16_t SIDE>
bool hasCapture() {
    return captureMasks<SIDE>(sideView<SIDE>()).any();
}

template <int16_t SIDE>
int16_t quietCount() {
    const SideView v = sideView<SIDE>();
    if (captureMasks<SIDE>(v).any()) return -1;
    const DirectionMasks steps = stepMasks<SIDE>(v);
    return int16_t(std::popcount(steps.mask[0]) + std::popcount(steps.mask[1]) +
                   std::popcount(steps.mask[2]) + std::popcount(steps.mask[3]));
}

void generateFast() {
    if (sideToMove == BLACK)
        generateSide<BLACK>();
    else
        generateSide<WHITE>();
}

#ifdef ZUVIK_CHECK_BITBOARD

[[noreturn]] void differs(const char* what) {
    std::fprintf(stderr, "bitboard check: %s differs from the cell generator\n", what);
    std::abort();
}

void checkShadow() {
    for (int i = 1; i <= playableCount; ++i) {
        const Square s = playableSquares[i];
        const int16_t piece = board[s];
        const uint64_t bit = shadowLayout.bitOf[s];
        if (((shadow.black & bit) != 0) != ((piece & BLACK) != 0) ||
            ((shadow.white & bit) != 0) != ((piece & WHITE) != 0) ||
            ((shadow.kings & bit) != 0) != ((piece & 1) != 0))
            differs("the shadow of a cell");
    }
}

#endif

}  // namespace

void generateSideFromShadow() {
#ifdef ZUVIK_CHECK_BITBOARD
    checkShadow();
    const int16_t capturesBefore = moveList.capturesOnly, scanBefore = piecesToScan;
    generateSideMoves();
    static int16_t origins[MAX_LIST_MOVES + 1], offsets[MAX_LIST_MOVES + 1];
    const int16_t count = moveList.count, captures = moveList.capturesOnly, scanAfter = piecesToScan;
    for (int i = 1; i <= count; ++i) {
        origins[i] = moveList.origins[i];
        offsets[i] = moveList.offsets[i];
    }
    moveList.capturesOnly = capturesBefore;
    piecesToScan = scanBefore;
    generateFast();
    if (moveList.count != count) differs("the list's length");
    if (moveList.capturesOnly != captures) differs("capturesOnly");
    if (piecesToScan != scanAfter) differs("the pieces left to scan");
    for (int i = 1; i <= count; ++i) {
        if (moveList.origins[i] != origins[i] || moveList.offsets[i] != offsets[i] || moveList.scores[i] != 0)
            differs("a list entry");
    }
#else
    generateFast();
#endif
}

bool sideHasCapture() {
    const bool found = sideToMove == BLACK ? hasCapture<BLACK>() : hasCapture<WHITE>();
#ifdef ZUVIK_CHECK_BITBOARD
    checkShadow();
    const MoveList saved = moveList;
    const int16_t scan = piecesToScan;
    moveList.capturesOnly = 0;
    piecesToScan = -1;
    generateSideMoves();
    if ((moveList.capturesOnly == 1) != found) differs("the capture test");
    moveList = saved;
    piecesToScan = scan;
#endif
    return found;
}

int16_t quietMoveCount() {
    const int16_t quiet = sideToMove == BLACK ? quietCount<BLACK>() : quietCount<WHITE>();
#ifdef ZUVIK_CHECK_BITBOARD
    checkShadow();
    const MoveList saved = moveList;
    const int16_t scan = piecesToScan;
    moveList.capturesOnly = 0;
    piecesToScan = -1;
    generateSideMoves();
    if (quiet != (moveList.capturesOnly == 1 ? -1 : moveList.count)) differs("the count of steps");
    moveList = saved;
    piecesToScan = scan;
#endif
    return quiet;
}

}  // namespace rules
