// Piece counters, read by the game end, the evaluation and the computer's turn.
#pragma once
#include <cstdint>

namespace rules {

// Indexed by piece code 2..5 (BLACK_MAN, BLACK_KING, WHITE_MAN, WHITE_KING).
extern int16_t pieceCount[6];
void countPieces();

}  // namespace rules
