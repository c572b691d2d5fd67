// Legal move generation with compulsory capture, straight into the current window.
#include "rules/movegen.h"

#include <cstring>

namespace rules {

int16_t originStack[MOVE_STACK_SIZE + 1];
int16_t offsetStack[MOVE_STACK_SIZE + 1];
int16_t scoreStack[MOVE_STACK_SIZE + 1];
MoveList moveList = {originStack, offsetStack, scoreStack, 0, 0};
int16_t moveWindowBase;
int16_t piecesToScan;

void resetMoveWindow() {
    moveWindowBase = 0;
    moveList.origins = originStack;
    moveList.offsets = offsetStack;
    moveList.scores = scoreStack;
}

void resetMoveLists() {
    std::memset(originStack, 0, sizeof originStack);
    std::memset(offsetStack, 0, sizeof offsetStack);
    std::memset(scoreStack, 0, sizeof scoreStack);
    moveList.count = 0;
    moveList.capturesOnly = 0;
    piecesToScan = 0;
    resetMoveWindow();
}

namespace {

// The list being built, kept in registers while a whole side is scanned. The stacks
// are written by index into the global arrays, so the compiler knows they never alias
// the board.
struct Builder {
    int base;
    int16_t count;
    int16_t capturesOnly;

    void add(Square s, int16_t offset) {
        ++count;
        originStack[base + count] = s;
        offsetStack[base + count] = offset;
        scoreStack[base + count] = 0;
    }

    template <int16_t ENEMY_BIT>
    void tryDirection(Square s, int16_t d) {
        const int16_t t = board[s + d];
        if (t == EMPTY) {
            if (capturesOnly == 0) add(s, d);
        } else if ((t & ENEMY_BIT) && board[s + 2 * d] == EMPTY) {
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
        const int16_t upLeft = STRIDE ? int16_t(-(STRIDE + 1)) : stepUpLeft;
        const int16_t upRight = STRIDE ? int16_t(1 - STRIDE) : stepUpRight;
        const int16_t downLeft = STRIDE ? int16_t(STRIDE - 1) : stepDownLeft;
        const int16_t downRight = STRIDE ? int16_t(STRIDE + 1) : stepDownRight;
        if constexpr (SIDE == BLACK) {
            tryDirection<ENEMY_BIT>(s, upLeft);
            tryDirection<ENEMY_BIT>(s, upRight);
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

Builder startBuilder(int16_t count) {
    return Builder{moveWindowBase, count, moveList.capturesOnly};
}

void finish(const Builder& b) {
    moveList.count = b.count;
    moveList.capturesOnly = b.capturesOnly;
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
    constexpr int STOPS[4] = {20, 24, 28, 32};
    int i = 0;
    for (int stop : STOPS) {
        for (; i < stop; ++i) {
            const Square s = order[i];
            if (board[s] & SIDE) {
                --toScan;
                b.piece<SIDE, 10>(s);
            }
        }
        if (toScan == 0) return;
    }
}

template <int16_t SIDE>
void scanPlayable(Builder& b, int16_t& toScan) {
    for (int i = 1; i <= playableCount; i += 4) {
        for (int j = i; j < i + 4; ++j) {
            const Square s = playableSquares[j];
            if (board[s] & SIDE) {
                --toScan;
                b.piece<SIDE, 0>(s);
            }
        }
        if (toScan == 0) return;
    }
}

template <int16_t SIDE>
void generateSide() {
    Builder b = startBuilder(0);
    int16_t toScan = piecesToScan;
    if (settings.standardBoard == 1) {
        scanStandard<SIDE>(b, toScan);
    } else {
        scanPlayable<SIDE>(b, toScan);
    }
    piecesToScan = toScan;
    finish(b);
}

template <int16_t SIDE>
void generateOnePiece(Square s) {
    Builder b = startBuilder(moveList.count);
    --piecesToScan;
    b.piece<SIDE, 0>(s);
    finish(b);
}

}  // namespace

void generateBlackPiece(Square s) {
    generateOnePiece<BLACK>(s);
}
void generateWhitePiece(Square s) {
    generateOnePiece<WHITE>(s);
}
void generateBlackMoves() {
    generateSide<BLACK>();
}
void generateWhiteMoves() {
    generateSide<WHITE>();
}

void generatePieceMoves(Square s) {
    moveList.capturesOnly = 0;
    moveList.count = 0;
    if (sideToMove == BLACK) {
        generateBlackPiece(s);
    } else {
        generateWhitePiece(s);
    }
}

}  // namespace rules
