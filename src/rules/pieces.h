// Piece counters, read by the game end, the evaluation and the computer's turn.
#pragma once
#include <cstdint>

namespace rules {

// Indexed by piece code 2..5 (BLACK_MAN, BLACK_KING, WHITE_MAN, WHITE_KING).

// The pieces of each kind on the board, as last counted.
struct PieceState {
    int16_t pieceCount[6] = {};
};
extern PieceState pieceState;
// The names the code has always used.
inline int16_t (&pieceCount)[6] = pieceState.pieceCount;
void countPieces();

}  // namespace rules
