// Legal move generation with compulsory capture, straight into the current window.
#include "rules/movegen.h"

#include <cstring>

namespace rules {

// Lists legal moves as pairs of origin and offset, for a whole side or one piece, in the stacks of
// a MoveLists. A Builder carries the count and capturesOnly while pieces are tried, and finish
// stores them back in moveList. The first jump found discards the steps gathered so far, which is
// how compulsory capture is kept. A whole-side scan starts from piecesToScan and capturesOnly as
// the caller left them.
MoveLists gameLists;

void resetMoveLists(MoveLists& lists) {
    std::memset(lists.originStack, 0, sizeof lists.originStack);
    std::memset(lists.offsetStack, 0, sizeof lists.offsetStack);
    std::memset(lists.scoreStack, 0, sizeof lists.scoreStack);
    lists.moveList.count = 0;
    lists.moveList.capturesOnly = 0;
    lists.piecesToScan = 0;
    lists.resetMoveWindow();
}

namespace {

// The list being built, kept in registers while a whole side is scanned.
struct Builder {
    const int16_t* board;
    MoveLists& lists;
    // The list's entries start at base + 1, matching the 1-based indexes its readers use.
    int base;
    int16_t count;
    int16_t capturesOnly;

    void add(Square s, int16_t offset) {
        ++count;
        lists.originStack[base + count] = s;
        lists.offsetStack[base + count] = offset;
        // The slot may still hold the score of an earlier list.
        lists.scoreStack[base + count] = 0;
    }

    template <int16_t ENEMY_BIT>
    void tryDirection(Square s, int16_t d) {
        // OFF_BOARD is -8, with bits 1 and 2 clear, so a border cell is neither empty nor an
        // enemy. The cell beyond is read only past an enemy piece, so it is at worst on the
        // border.
        const int16_t t = board[s + d];
        if (t == EMPTY) {
            if (capturesOnly == 0) add(s, d);
        } else if ((t & ENEMY_BIT) && board[s + 2 * d] == EMPTY) {
            // After five steps, a first jump sets count to 0 and is written as entry 1 over the
            // old ones; from then on steps are skipped.
            if (capturesOnly == 0) {
                capturesOnly = 1;
                count = 0;
            }
            add(s, int16_t(2 * d));
        }
    }

    // STRIDE 0: the offsets of the current board; 10: the standard board's, fixed.
    template <int16_t SIDE, int STRIDE>
    void piece(Square s) {
        constexpr int16_t ENEMY_BIT = int16_t(6 - SIDE);
        const int16_t upLeft = STRIDE ? int16_t(-(STRIDE + 1)) : geometry.stepUpLeft;
        const int16_t upRight = STRIDE ? int16_t(1 - STRIDE) : geometry.stepUpRight;
        const int16_t downLeft = STRIDE ? int16_t(STRIDE - 1) : geometry.stepDownLeft;
        const int16_t downRight = STRIDE ? int16_t(STRIDE + 1) : geometry.stepDownRight;
        if constexpr (SIDE == BLACK) {
            tryDirection<ENEMY_BIT>(s, upLeft);
            tryDirection<ENEMY_BIT>(s, upRight);
            // Men go forward only, up the board for Black and down for White; a king adds the
            // other two directions.
            if (board[s] == BLACK_KING) {
                tryDirection<ENEMY_BIT>(s, downLeft);
                tryDirection<ENEMY_BIT>(s, downRight);
            }
        } else {
            tryDirection<ENEMY_BIT>(s, downLeft);
            tryDirection<ENEMY_BIT>(s, downRight);
            if (board[s] == WHITE_KING) {
                tryDirection<ENEMY_BIT>(s, upLeft);
                tryDirection<ENEMY_BIT>(s, upRight);
            }
        }
    }
};

Builder startBuilder(const Position& position, MoveLists& lists, int16_t count) {
    // capturesOnly is taken over, not cleared: a 1 left by an earlier piece keeps the steps of
    // this one out.
    return Builder{position.board, lists, lists.moveWindowBase, count, lists.moveList.capturesOnly};
}

void finish(const Builder& b) {
    b.lists.moveList.count = b.count;
    b.lists.moveList.capturesOnly = b.capturesOnly;
}

// Rows 8 to 1 right to left for Black, rows 1 to 8 left to right for White; the scan
// may stop after the 20th, 24th and 28th square.
constexpr Square BLACK_ORDER[32] = {87, 85, 83, 81, 78, 76, 74, 72, 67, 65, 63, 61, 58, 56, 54, 52,
                                    47, 45, 43, 41, 38, 36, 34, 32, 27, 25, 23, 21, 18, 16, 14, 12};
constexpr Square WHITE_ORDER[32] = {12, 14, 16, 18, 21, 23, 25, 27, 32, 34, 36, 38, 41, 43, 45, 47,
                                    52, 54, 56, 58, 61, 63, 65, 67, 72, 74, 76, 78, 81, 83, 85, 87};

template <int16_t SIDE>
void scanStandard(Builder& b, int16_t& toScan) {
    const Square* order = SIDE == BLACK ? BLACK_ORDER : WHITE_ORDER;
    // At these stops the scan ends if no piece is left to find. Twelve Black men in their opening
    // places are met in the first 12 squares, so it ends at 20.
    constexpr int STOPS[4] = {20, 24, 28, 32};
    int i = 0;
    for (int stop : STOPS) {
        for (; i < stop; ++i) {
            const Square s = order[i];
            if (b.board[s] & SIDE) {
                --toScan;
                b.piece<SIDE, 10>(s);
            }
        }
        if (toScan == 0) return;
    }
}

template <int16_t SIDE>
void scanPlayable(Builder& b, int16_t& toScan) {
    const Geometry& g = geometry;
    // With 50 playable squares the last group starts at 49 and reads entries 51 and 52, which are
    // sentinels. Both sides are scanned in this same order, unlike on the standard board.
    for (int i = 1; i <= g.playableCount; i += 4) {
        for (int j = i; j < i + 4; ++j) {
            const Square s = g.playableSquares[j];
            if (b.board[s] & SIDE) {
                --toScan;
                b.piece<SIDE, 0>(s);
            }
        }
        if (toScan == 0) return;
    }
}

template <int16_t SIDE>
void generateSide(const Position& position, MoveLists& lists) {
    Builder b = startBuilder(position, lists, 0);
    int16_t toScan = lists.piecesToScan;
    if (settings.standardBoard == 1) {
        scanStandard<SIDE>(b, toScan);
    } else {
        scanPlayable<SIDE>(b, toScan);
    }
    lists.piecesToScan = toScan;
    finish(b);
}

template <int16_t SIDE>
void generateOnePiece(const Position& position, MoveLists& lists, Square s) {
    // Starting from the present count lets calls for several pieces build one list, where a later
    // jump still clears the earlier steps.
    Builder b = startBuilder(position, lists, lists.moveList.count);
    --lists.piecesToScan;
    b.piece<SIDE, 0>(s);
    finish(b);
}

}  // namespace

void generateBlackPiece(const Position& position, MoveLists& lists, Square s) {
    generateOnePiece<BLACK>(position, lists, s);
}
void generateWhitePiece(const Position& position, MoveLists& lists, Square s) {
    generateOnePiece<WHITE>(position, lists, s);
}
void generateBlackMoves(const Position& position, MoveLists& lists) {
    generateSide<BLACK>(position, lists);
}
void generateWhiteMoves(const Position& position, MoveLists& lists) {
    generateSide<WHITE>(position, lists);
}

void generatePieceMoves(const Position& position, MoveLists& lists, Square s) {
    // Clearing both makes the list this piece's alone. A capture due to another piece does not
    // show here, so steps may be listed that generating for the whole side would rule out.
    lists.moveList.capturesOnly = 0;
    lists.moveList.count = 0;
    if (position.sideToMove == BLACK) {
        generateBlackPiece(position, lists, s);
    } else {
        generateWhitePiece(position, lists, s);
    }
}

}  // namespace rules
