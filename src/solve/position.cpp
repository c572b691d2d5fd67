#include "solve/position.h"

#include "rules/board.h"

namespace solve {

Pos posFromRules(const Geometry& g) {
    using namespace rules;
    Pos p;
    for (int n = 1; n <= g.squares; ++n) {
        const int16_t piece = board[numberedSquare[n]];
        const uint64_t bit = uint64_t(1) << (n - 1);
        if (piece & BLACK) p.black |= bit;
        if (piece & WHITE) p.white |= bit;
        if (piece > 0 && (piece & 1)) p.kings |= bit;
    }
    if (sideToMove == WHITE) p.kings |= WHITE_TO_MOVE;
    return p;
}

void posToRules(const Geometry& g, const Pos& p) {
    using namespace rules;
    for (int n = 1; n <= g.squares; ++n) {
        const uint64_t bit = uint64_t(1) << (n - 1);
        int16_t piece = EMPTY;
        if (p.black & bit) piece = BLACK_MAN;
        if (p.white & bit) piece = WHITE_MAN;
        if (piece != EMPTY && (p.kings & bit)) piece = int16_t(piece | 1);
        board[numberedSquare[n]] = piece;
    }
    sideToMove = p.whiteToMove() ? WHITE : BLACK;
}

}  // namespace solve
