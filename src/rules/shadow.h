// The shadow bitboard's layout: the playable squares of any board shape as bits of one
// word (the words themselves are the position's), so a side's moves are found with a few
// shifts.
#pragma once
#include <cstdint>

#include "rules/position.h"

namespace rules {

// Bits run with the cells' order (a higher cell, a higher bit). Each row is laid out in
// an odd number of slots, at least one more than the board is wide, so a diagonal is
// always the same shift and a step over the side edge lands in an empty guard slot; a
// 10 x 10 board needs 55 bits. Laid out by the set-up with the rest of the geometry.
struct ShadowLayout {
    uint64_t playable = 0;
    int shortShift = 0, longShift = 0;  // up-right / down-left, and up-left / down-right
    uint64_t bitOf[BOARD_CELLS] = {};   // 0 off the playable squares
    Square squareOf[64] = {};
    // Each side's step and jump offsets in its direction order (forward, then backward).
    struct Offsets {
        int16_t step[4], jump[4];
    } offsets[2] = {};
};
extern ShadowLayout shadowLayout;

// A side's pieces that move towards row 1 (up) and towards the last row (down), the
// opponent's pieces and the empty squares.
struct SideView {
    uint64_t own, up, down, enemy, empty;
};

template <int16_t SIDE>
SideView sideView(const Shadow& shadow) {
    const uint64_t own = SIDE == BLACK ? shadow.black : shadow.white;
    const uint64_t kings = own & shadow.kings;
    return {own, SIDE == BLACK ? own : kings, SIDE == BLACK ? kings : own,
            SIDE == BLACK ? shadow.white : shadow.black,
            shadowLayout.playable & ~(shadow.black | shadow.white)};
}

// Whether any capture exists, by the landing squares: cheaper than the movers' masks.
inline bool anyCapture(const SideView& v) {
    const int a = shadowLayout.shortShift, b = shadowLayout.longShift;
    const uint64_t up = (((v.up >> b) & v.enemy) >> b) | (((v.up >> a) & v.enemy) >> a);
    const uint64_t down = (((v.down << a) & v.enemy) << a) | (((v.down << b) & v.enemy) << b);
    return ((up | down) & v.empty) != 0;
}

// Whether SIDE's piece on s can jump.
template <int16_t SIDE>
bool pieceOfCanJump(const Position& position, Square s) {
    SideView v = sideView<SIDE>(position.shadow);
    v.up &= shadowLayout.bitOf[s];
    v.down &= shadowLayout.bitOf[s];
    return anyCapture(v);
}

// Whether the side to move's piece on s can jump.
inline bool pieceCanJump(const Position& position, Square s) {
    return position.sideToMove == BLACK ? pieceOfCanJump<BLACK>(position, s)
                                        : pieceOfCanJump<WHITE>(position, s);
}

// The layout for the current geometry (the set-up calls it).
void buildShadowLayout();

// The shadow of the cells.
Shadow shadowOf(const int16_t (&board)[BOARD_CELLS]);
// Reads the position's cells into its shadow: at the start of a search or a perft, as
// the cells may have been written other than by the step.
inline void syncShadow(Position& position) {
    position.shadow = shadowOf(position.board);
}

}  // namespace rules
