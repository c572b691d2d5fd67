/*
 * Converts between the rules' board of cells and the solver's three words, matching square n with
 * bit n - 1 both ways.
 */
#include "solve/position.h"

#include "rules/board.h"
#include "rules/position.h"

namespace solve {

Pos posFromRules(const Geometry& g, const rules::Position& position) {
    using namespace rules;
    Pos p;
    for (int n = 1; n <= g.squares; ++n) {
        const int16_t piece = position.board[geometry.numberedSquare[n]];
        const uint64_t bit = uint64_t(1) << (n - 1);
        if (piece & BLACK) p.black |= bit;
        if (piece & WHITE) p.white |= bit;
        // The lowest bit of a piece marks a king; posToRules sets the same bit.
        if (piece > 0 && (piece & 1)) p.kings |= bit;
    }
    if (position.sideToMove == WHITE) p.kings |= WHITE_TO_MOVE;
    return p;
}

void posToRules(const Geometry& g, const Pos& p, rules::Position& position) {
    using namespace rules;
    for (int n = 1; n <= g.squares; ++n) {
        const uint64_t bit = uint64_t(1) << (n - 1);
        int16_t piece = EMPTY;
        if (p.black & bit) piece = BLACK_MAN;
        if (p.white & bit) piece = WHITE_MAN;
        if (piece != EMPTY && (p.kings & bit)) piece = int16_t(piece | 1);
        // Only numbered squares are written, empty ones included, so no old piece stays behind on
        // them.
        position.board[geometry.numberedSquare[n]] = piece;
    }
    position.sideToMove = p.whiteToMove() ? WHITE : BLACK;
    // Comes last, once the board holds its new pieces.
    countPieces(position);
}

}  // namespace solve
