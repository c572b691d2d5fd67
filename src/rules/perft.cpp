// Perft over the game's generator: the search's inner loop, made and taken back in place.
#include "rules/perft.h"

#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/pieces.h"

namespace rules {

namespace {

int16_t piecesOf[6];  // pieces on the board, indexed by side code
bool outOfStack;

uint64_t walk(int16_t depth);

uint64_t turn(int16_t depth) {
    moveList.capturesOnly = 0;
    piecesToScan = piecesOf[sideToMove];
    if (sideToMove == BLACK) {
        generateBlackMoves();
    } else {
        generateWhiteMoves();
    }
    // A step ends the turn, so the last ply's steps are counted without being made.
    if (depth == 1 && moveList.capturesOnly == 0) return uint64_t(moveList.count);
    return walk(depth);
}

// Every move of the list in the current window; a capture that did not crown goes on
// with the same piece while it can jump again, at the same depth.
uint64_t walk(int16_t depth) {
    const int16_t n = moveList.count;
    const int16_t captures = moveList.capturesOnly;
    if (moveWindowBase + n + MAX_LIST_MOVES > MOVE_STACK_SIZE) {
        outOfStack = true;
        return 0;
    }
    const int16_t side = sideToMove;
    uint64_t total = 0;
    for (int16_t i = 1; i <= n && !outOfStack; ++i) {
        const Square from = moveList.origins[i];
        const int16_t offset = moveList.offsets[i];
        const Square to = Square(from + offset);
        const int16_t piece = board[from];
        const bool crowns = crownRow[to] == 1 && (piece & 1) == 0;
        board[from] = EMPTY;
        board[to] = crowns ? int16_t(piece | 1) : piece;
        Square mid = 0;
        int16_t taken = EMPTY;
        if (captures) {
            mid = Square(from + offset / 2);
            taken = board[mid];
            board[mid] = EMPTY;
            --piecesOf[6 - side];
        }
        advanceMoveWindow(n);
        bool jumpsOn = false;
        if (captures && !crowns) {
            moveList.count = 0;
            moveList.capturesOnly = 0;
            if (side == BLACK) {
                generateBlackPiece(to);
            } else {
                generateWhitePiece(to);
            }
            jumpsOn = moveList.capturesOnly == 1;
        }
        if (jumpsOn) {
            total += walk(depth);
        } else if (depth == 1) {
            total += 1;
        } else {
            sideToMove = int16_t(6 - side);
            total += turn(int16_t(depth - 1));
            sideToMove = side;
        }
        advanceMoveWindow(int16_t(-n));
        if (captures) {
            board[mid] = taken;
            ++piecesOf[6 - side];
        }
        board[to] = EMPTY;
        board[from] = piece;
    }
    moveList.count = n;
    moveList.capturesOnly = captures;
    return total;
}

}  // namespace

bool perft(int16_t depth, uint64_t& leaves) {
    countPieces();
    piecesOf[BLACK] = int16_t(pieceCount[BLACK_MAN] + pieceCount[BLACK_KING]);
    piecesOf[WHITE] = int16_t(pieceCount[WHITE_MAN] + pieceCount[WHITE_KING]);
    outOfStack = false;
    resetMoveWindow();
    leaves = depth <= 0 ? 1 : turn(depth);
    if (outOfStack) leaves = 0;
    return !outOfStack;
}

}  // namespace rules
