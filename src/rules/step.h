// One step of a move, made and taken back in place: the cells, the shadow bitboard and
// what the take-back needs. The search, perft, the game record and every caller that
// plays a move go through it, so a perft count certifies the search's own make.
#pragma once
#include <cstdint>

#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/shadow.h"

namespace rules {

struct Step {
    Square from, to;
    Square over;       // the captured piece's square; 0 for a plain step
    int16_t piece;     // as it stood on from
    int16_t placed;    // as it lands: crowned on the far row
    int16_t captured;  // EMPTY for a plain step

    bool crowned() const { return placed != piece; }
};

// A jump offset is even, so halving it is exact in both directions.
inline Step makeStep(Square from, int16_t offset, bool capture) {
    Step step;
    step.from = from;
    step.to = Square(from + offset);
    step.piece = board[from];
    step.placed = (crownRow[step.to] == 1 && (step.piece & 1) == 0) ? int16_t(step.piece | 1) : step.piece;
    step.over = capture ? Square(from + offset / 2) : Square(0);
    step.captured = capture ? board[step.over] : EMPTY;
    board[from] = EMPTY;
    board[step.to] = step.placed;
    shadowClear(from);
    shadowPlace(step.to, step.placed);
    if (capture) {
        board[step.over] = EMPTY;
        shadowClear(step.over);
    }
    return step;
}

inline void takeBackStep(const Step& step) {
    board[step.to] = EMPTY;
    board[step.from] = step.piece;
    shadowClear(step.to);
    shadowPlace(step.from, step.piece);
    if (step.captured != EMPTY) {
        board[step.over] = step.captured;
        shadowPlace(step.over, step.captured);
    }
}

// Does this jump go on: a capture landed, the piece was not just crowned, and it has a
// further capture. When it does, the piece's captures are the list in the current window.
inline bool jumpGoesOn(bool captured, bool crowned, Square to) {
    if (!captured || crowned) return false;
    generatePieceMoves(to);
    return moveList.capturesOnly == 1;
}

inline bool jumpGoesOn(const Step& step) {
    return jumpGoesOn(step.captured != EMPTY, step.crowned(), step.to);
}

}  // namespace rules
