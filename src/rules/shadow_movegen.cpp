// Move lists from the shadow bitboard. A side's movers in each direction are four masks;
// the list is then read piece by piece in the cell generator's scan order, each piece's
// directions in its order, so the entries match it one for one.
#include "rules/shadow_movegen.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "rules/bits.h"
#include "rules/movegen.h"
#include "rules/shadow.h"

#ifdef ZUVIK_CHECK_BITBOARD
#include <cstdio>
#include <cstdlib>
#endif

namespace rules {

namespace {

// Movers per direction, in the side's direction order: forward left, forward right, then
// the kings' backward left and right. Up-left is the long shift, up-right the short one.
struct DirectionMasks {
    uint64_t mask[4];
    uint64_t any() const { return mask[0] | mask[1] | mask[2] | mask[3]; }
};

template <int16_t SIDE>
DirectionMasks ordered(uint64_t upLeft, uint64_t upRight, uint64_t downLeft, uint64_t downRight) {
    if constexpr (SIDE == BLACK)
        return {{upLeft, upRight, downLeft, downRight}};
    else
        return {{downLeft, downRight, upLeft, upRight}};
}

template <int16_t SIDE>
DirectionMasks captureMasks(const SideView& v) {
    const int a = shadowLayout.shortShift, b = shadowLayout.longShift;
    return ordered<SIDE>(
        v.up & (v.enemy << b) & (v.empty << 2 * b), v.up & (v.enemy << a) & (v.empty << 2 * a),
        v.down & (v.enemy >> a) & (v.empty >> 2 * a), v.down & (v.enemy >> b) & (v.empty >> 2 * b));
}

// A side's step movers per direction, in its direction order: forward left, forward
// right, then the kings' backward left and right.
template <int16_t SIDE>
void stepMovers(const SideView& v, uint64_t movers[4]) {
    const int a = shadowLayout.shortShift, b = shadowLayout.longShift;
    const uint64_t upLeft = v.up & (v.empty << b), upRight = v.up & (v.empty << a);
    const uint64_t downLeft = v.down & (v.empty >> a), downRight = v.down & (v.empty >> b);
    movers[0] = SIDE == BLACK ? upLeft : downLeft;
    movers[1] = SIDE == BLACK ? upRight : downRight;
    movers[2] = SIDE == BLACK ? downLeft : upLeft;
    movers[3] = SIDE == BLACK ? downRight : upRight;
}

template <int16_t SIDE>
DirectionMasks stepMasks(const SideView& v) {
    DirectionMasks d;
    stepMovers<SIDE>(v, d.mask);
    return d;
}

// Black scans from the highest cell down; White on the standard board from the lowest up,
// elsewhere from the highest down like Black. The masks and offsets are read into locals
// first: the entries are 16-bit words, which might otherwise be the offsets.
template <bool ASCENDING, bool KINGS>
int16_t emitPieces(MoveLists& lists, const DirectionMasks& d, const int16_t* offsets) {
    const std::ptrdiff_t first = lists.moveWindowBase + 1;
    std::ptrdiff_t at = first;
    const uint64_t m0 = d.mask[0], m1 = d.mask[1], m2 = KINGS ? d.mask[2] : 0, m3 = KINGS ? d.mask[3] : 0;
    const int16_t o0 = offsets[0], o1 = offsets[1], o2 = KINGS ? offsets[2] : 0, o3 = KINGS ? offsets[3] : 0;
    const auto add = [&](Square s, int16_t offset) {
        lists.originStack[at] = s;
        lists.offsetStack[at] = offset;
        lists.scoreStack[at] = 0;
        ++at;
    };
    uint64_t pieces = m0 | m1 | m2 | m3;
    while (pieces) {
        const int bit = ASCENDING ? std::countr_zero(pieces) : 63 - std::countl_zero(pieces);
        const uint64_t one = uint64_t(1) << bit;
        pieces ^= one;
        const Square s = shadowLayout.squareOf[bit];
        if (m0 & one) add(s, o0);
        if (m1 & one) add(s, o1);
        if (KINGS) {
            if (m2 & one) add(s, o2);
            if (m3 & one) add(s, o3);
        }
    }
    return int16_t(at - first);
}

// Men have only the first two directions.
template <bool ASCENDING>
int16_t emit(MoveLists& lists, const DirectionMasks& d, const int16_t* offsets) {
    return (d.mask[2] | d.mask[3]) ? emitPieces<ASCENDING, true>(lists, d, offsets)
                                   : emitPieces<ASCENDING, false>(lists, d, offsets);
}

template <int16_t SIDE>
int16_t generateSide(const Position& position, MoveLists& lists) {
    const SideView v = sideView<SIDE>(position.shadow);
    lists.piecesToScan = int16_t(lists.piecesToScan - countBits(v.own));
    const bool ascending = SIDE == WHITE && settings.standardBoard == 1;
    const ShadowLayout::Offsets& offsets = shadowLayout.offsets[SIDE == BLACK ? 0 : 1];
    int16_t count = 0, capturesOnly = lists.moveList.capturesOnly;
    if (anyCapture(v)) {
        const DirectionMasks captures = captureMasks<SIDE>(v);
        capturesOnly = 1;
        count = ascending ? emit<true>(lists, captures, offsets.jump)
                          : emit<false>(lists, captures, offsets.jump);
    } else if (capturesOnly == 0) {
        const DirectionMasks steps = stepMasks<SIDE>(v);
        count = ascending ? emit<true>(lists, steps, offsets.step) : emit<false>(lists, steps, offsets.step);
    }
    lists.moveList.count = count;
    lists.moveList.capturesOnly = capturesOnly;
    return count;
}

int16_t generateFast(const Position& position, MoveLists& lists) {
    return position.sideToMove == BLACK ? generateSide<BLACK>(position, lists)
                                        : generateSide<WHITE>(position, lists);
}

#ifdef ZUVIK_CHECK_BITBOARD

[[noreturn]] void differs(const char* what) {
    std::fprintf(stderr, "bitboard check: %s differs from the cell generator\n", what);
    std::abort();
}

void checkShadow(const Position& position) {
    const Shadow& shadow = position.shadow;
    for (int i = 1; i <= geometry.playableCount; ++i) {
        const Square s = geometry.playableSquares[i];
        const int16_t piece = position.board[s];
        const uint64_t bit = shadowLayout.bitOf[s];
        if (((shadow.black & bit) != 0) != ((piece & BLACK) != 0) ||
            ((shadow.white & bit) != 0) != ((piece & WHITE) != 0) ||
            ((shadow.kings & bit) != 0) != ((piece & 1) != 0))
            differs("the shadow of a cell");
    }
}

#endif

}  // namespace

int16_t generateSideFromShadow(const Position& position, MoveLists& lists) {
#ifdef ZUVIK_CHECK_BITBOARD
    MoveList& moveList = lists.moveList;
    int16_t& piecesToScan = lists.piecesToScan;
    checkShadow(position);
    const int16_t capturesBefore = moveList.capturesOnly, scanBefore = piecesToScan;
    generateSideMoves(position, lists);
    int16_t origins[MAX_LIST_MOVES + 1],
        offsets[MAX_LIST_MOVES + 1];  // not static: searches run side by side
    const int16_t count = moveList.count, captures = moveList.capturesOnly, scanAfter = piecesToScan;
    for (int i = 1; i <= count; ++i) {
        origins[i] = moveList.origins[i];
        offsets[i] = moveList.offsets[i];
    }
    moveList.capturesOnly = capturesBefore;
    piecesToScan = scanBefore;
    generateFast(position, lists);
    if (moveList.count != count) differs("the list's length");
    if (moveList.capturesOnly != captures) differs("capturesOnly");
    if (piecesToScan != scanAfter) differs("the pieces left to scan");
    for (int i = 1; i <= count; ++i) {
        if (moveList.origins[i] != origins[i] || moveList.offsets[i] != offsets[i] || moveList.scores[i] != 0)
            differs("a list entry");
    }
    return count;
#else
    return generateFast(position, lists);
#endif
}

int16_t generateBlackFromShadow(const Position& position, MoveLists& lists) {
#ifdef ZUVIK_CHECK_BITBOARD
    return generateSideFromShadow(position, lists);
#else
    return generateSide<BLACK>(position, lists);
#endif
}

int16_t generateWhiteFromShadow(const Position& position, MoveLists& lists) {
#ifdef ZUVIK_CHECK_BITBOARD
    return generateSideFromShadow(position, lists);
#else
    return generateSide<WHITE>(position, lists);
#endif
}

#ifdef ZUVIK_CHECK_BITBOARD

// The cell generator's list goes in the top window, leaving every list below it as it was.
void checkCaptureTest(const Position& position, MoveLists& lists, bool found) {
    checkShadow(position);
    const MoveList saved = lists.moveList;
    const int16_t scan = lists.piecesToScan, base = lists.moveWindowBase;
    lists.advanceMoveWindow(int16_t(MOVE_STACK_SIZE - MAX_LIST_MOVES - base));
    lists.moveList.capturesOnly = 0;
    lists.piecesToScan = -1;
    generateSideMoves(position, lists);
    if ((lists.moveList.capturesOnly == 1) != found) differs("the capture test");
    lists.advanceMoveWindow(int16_t(base - lists.moveWindowBase));
    lists.moveList = saved;
    lists.piecesToScan = scan;
}

void checkJumpTest(const Position& position, bool fromShadow, bool fromCells) {
    checkShadow(position);
    if (fromShadow != fromCells) differs("the test for a further jump");
}

void checkPerftPosition(const Shadow& bits, int16_t side, bool capture, int firstSteps) {
    // The cells of the walk's position on a position of its own, and a list of its own.
    // The threads of a perft each check their own positions.
    thread_local Position position;
    thread_local MoveLists lists;
    for (int i = 0; i < BOARD_CELLS; ++i) position.board[i] = OFF_BOARD;
    for (int i = 1; i <= geometry.playableCount; ++i) {
        const Square s = geometry.playableSquares[i];
        const uint64_t bit = shadowLayout.bitOf[s];
        const int16_t king = (bits.kings & bit) ? 1 : 0;
        position.board[s] = (bits.black & bit)   ? int16_t(BLACK_MAN | king)
                            : (bits.white & bit) ? int16_t(WHITE_MAN | king)
                                                 : EMPTY;
    }
    position.sideToMove = side;
    generateRootMoves(position, lists);
    if ((lists.moveList.capturesOnly == 1) != capture) differs("perft's capture test");
    if (lists.moveList.count != firstSteps) differs("perft's count of first steps");
}

#endif

}  // namespace rules
