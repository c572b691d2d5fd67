// One step of a move, made and taken back in place: the cells, the shadow bitboard and
// what the take-back needs. The search, the game record and every caller that plays a
// move go through it.
#pragma once
#include <cstdint>

#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/shadow.h"
#include "rules/shadow_movegen.h"

namespace rules {

struct Step {
    Square from, to;
    Square over;       // the captured piece's square (for a plain step, no square of note)
    int16_t piece;     // as it stood on from
    int16_t placed;    // as it lands: crowned on the far row
    int16_t captured;  // EMPTY for a plain step
    Shadow flips;      // the shadow's bits that change, both ways

    bool crowned() const { return placed != piece; }
};

// A jump offset is even, so halving it is exact in both directions. The caller says
// whose piece moves and whether it captures, which the search knows without a look.
inline void makeStep(Position& position, Step& step, Square from, int16_t offset, bool capture, bool black) {
    int16_t* const board = position.board;
    Shadow& shadow = position.shadow;
    step.from = from;
    step.to = Square(from + offset);
    step.piece = board[from];
    step.placed =
        (geometry.crownRow[step.to] == 1 && (step.piece & 1) == 0) ? int16_t(step.piece | 1) : step.piece;
    step.over = Square(from + (offset >> 1));
    step.captured = capture ? board[step.over] : EMPTY;
    board[from] = EMPTY;
    board[step.to] = step.placed;
    if (capture) board[step.over] = EMPTY;

    // Each word flips the squares its pieces leave and enter; a crowning flips the king bit
    // of the landing square only, a captured king its own.
    const uint64_t fromBit = shadowLayout.bitOf[from], toBit = shadowLayout.bitOf[step.to];
    const uint64_t overBit = capture ? shadowLayout.bitOf[step.over] : 0;
    const uint64_t path = fromBit | toBit;
    step.flips.black = black ? path : overBit;
    step.flips.white = black ? overBit : path;
    step.flips.kings = ((step.piece & 1) ? path
                        : step.crowned() ? toBit
                                         : 0) |
                       ((step.captured & 1) ? overBit : 0);
    shadow.black ^= step.flips.black;
    shadow.white ^= step.flips.white;
    shadow.kings ^= step.flips.kings;
}

inline void takeBackStep(Position& position, const Step& step, bool capture) {
    int16_t* const board = position.board;
    Shadow& shadow = position.shadow;
    board[step.to] = EMPTY;
    board[step.from] = step.piece;
    if (capture) board[step.over] = step.captured;
    shadow.black ^= step.flips.black;
    shadow.white ^= step.flips.white;
    shadow.kings ^= step.flips.kings;
}

// Does this jump go on: a capture landed, the piece was not just crowned, and it has a
// further capture. When it does, the piece's captures are the list in the current window.
inline bool jumpGoesOn(const Position& position, MoveLists& lists, bool captured, bool crowned, Square to) {
    if (!captured || crowned) return false;
    generatePieceMoves(position, lists, to);
    return lists.moveList.capturesOnly == 1;
}

// The same rule after a step of the search, whose shadow is in step: a piece
// with no further capture is seen there without building its list. SIDE is the side to
// move, whose piece jumped.
template <int16_t SIDE>
bool jumpGoesOnFor(const Position& position, MoveLists& lists, const Step& step) {
    if (step.captured == EMPTY || step.crowned()) return false;
#ifdef ZUVIK_CHECK_BITBOARD
    const bool fromShadow = pieceOfCanJump<SIDE>(position, step.to);
    const bool goesOn = jumpGoesOn(position, lists, true, false, step.to);
    checkJumpTest(position, fromShadow, goesOn);
    return goesOn;
#else
    return pieceOfCanJump<SIDE>(position, step.to) && jumpGoesOn(position, lists, true, false, step.to);
#endif
}

inline bool jumpGoesOn(const Position& position, MoveLists& lists, const Step& step) {
    return position.sideToMove == BLACK ? jumpGoesOnFor<BLACK>(position, lists, step)
                                        : jumpGoesOnFor<WHITE>(position, lists, step);
}

}  // namespace rules
