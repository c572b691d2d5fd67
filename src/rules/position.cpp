// The game's position, and piece counts recounted from the cells.
#include "rules/position.h"

namespace rules {

Position gamePosition;

void countPieces(const int16_t (&board)[BOARD_CELLS], int16_t (&pieceCount)[6]) {
    pieceCount[BLACK_MAN] = pieceCount[BLACK_KING] = pieceCount[WHITE_MAN] = pieceCount[WHITE_KING] = 0;
    for (int16_t c = 1; c <= settings.width; ++c) {
        for (int16_t r = 1; r <= settings.height; ++r) {
            const int16_t v = board[squareAt(c, r)];
            if (v > 0) ++pieceCount[v];
        }
    }
}

}  // namespace rules
