// The shadow bitboard: the playable squares of any board shape as bits of one word, kept
// in step with the cells by the one step, so a side's moves are found with a few shifts.
#pragma once
#include <cstdint>

#include "rules/board.h"

namespace rules {

// Bits run with the cells' order (a higher cell, a higher bit). Each row is laid out in
// an odd number of slots, at least one more than the board is wide, so a diagonal is
// always the same shift and a step over the side edge lands in an empty guard slot; a
// 10 x 10 board needs 55 bits.
struct Shadow {
    uint64_t black = 0, white = 0, kings = 0;
};
extern Shadow shadow;

struct ShadowLayout {
    uint64_t playable = 0;
    int shortShift = 0, longShift = 0;  // up-right / down-left, and up-left / down-right
    uint64_t bitOf[BOARD_CELLS] = {};   // 0 off the playable squares
    Square squareOf[64] = {};
};
extern ShadowLayout shadowLayout;

// Lays the current board out and reads its cells: at the start of a search or a perft,
// as the cells may have been written other than by the step.
void syncShadow();

inline void shadowPlace(Square s, int16_t piece) {
    const uint64_t bit = shadowLayout.bitOf[s];
    shadow.black |= (piece & BLACK) ? bit : 0;
    shadow.white |= (piece & WHITE) ? bit : 0;
    shadow.kings |= (piece & 1) ? bit : 0;
}

inline void shadowClear(Square s) {
    const uint64_t keep = ~shadowLayout.bitOf[s];
    shadow.black &= keep;
    shadow.white &= keep;
    shadow.kings &= keep;
}

}  // namespace rules
