// Move lists from the shadow bitboard. A side's movers in each direction are four masks;
// the list is then read piece by piece in the cell generator's scan order, each piece's
// directions in its order, so the entries match it one for one.
#include "rules/shadow_movegen.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "rules/bits.h"
#include "rules/movegen.h"
#include "rules/processor.h"
#include "rules/shadow.h"

#ifdef ZUVIK_CHECK_BITBOARD
#include <cstdio>
#include <cstdlib>
#endif

namespace rules {

namespace {

namespace portable {
#include "rules/shadow_movegen.inc"
}  // namespace portable

#ifdef ZUVIK_DISPATCH_BIT_SCANS
ZUVIK_BUILD_FOR(ZUVIK_BIT_SCAN_TARGETS)
namespace withBitScans {
#include "rules/shadow_movegen.inc"
}  // namespace withBitScans
ZUVIK_END_BUILD_FOR
#else
namespace withBitScans = portable;
#endif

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

namespace {

using Builder = int16_t (*)(const Position&, MoveLists&);

// The side to move's list, by the builder for its side; SIDE, where given, is the side to
// move. The check build compares every list with the cell generator's.
template <int16_t SIDE = 0>
int16_t listBy(const Position& position, MoveLists& lists, Builder black, Builder white) {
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
    (position.sideToMove == BLACK ? black : white)(position, lists);
    if (moveList.count != count) differs("the list's length");
    if (moveList.capturesOnly != captures) differs("capturesOnly");
    if (piecesToScan != scanAfter) differs("the pieces left to scan");
    for (int i = 1; i <= count; ++i) {
        if (moveList.origins[i] != origins[i] || moveList.offsets[i] != offsets[i] || moveList.scores[i] != 0)
            differs("a list entry");
    }
    return count;
#else
    if (SIDE == BLACK) return black(position, lists);
    if (SIDE == WHITE) return white(position, lists);
    return (position.sideToMove == BLACK ? black : white)(position, lists);
#endif
}

}  // namespace

int16_t generateSideFromShadow(const Position& position, MoveLists& lists) {
    return listBy(position, lists, portable::generateSide<BLACK>, portable::generateSide<WHITE>);
}

int16_t generateBlackFromShadow(const Position& position, MoveLists& lists) {
    return listBy<BLACK>(position, lists, portable::generateSide<BLACK>, portable::generateSide<WHITE>);
}

int16_t generateWhiteFromShadow(const Position& position, MoveLists& lists) {
    return listBy<WHITE>(position, lists, portable::generateSide<BLACK>, portable::generateSide<WHITE>);
}

int16_t generateBlackFromShadowWithBitScans(const Position& position, MoveLists& lists) {
    return listBy<BLACK>(position, lists, withBitScans::generateSide<BLACK>,
                         withBitScans::generateSide<WHITE>);
}

int16_t generateWhiteFromShadowWithBitScans(const Position& position, MoveLists& lists) {
    return listBy<WHITE>(position, lists, withBitScans::generateSide<BLACK>,
                         withBitScans::generateSide<WHITE>);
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
