// Laying the playable squares out as bits, and reading the cells into the shadow.
#include "rules/shadow.h"

namespace rules {

ShadowLayout shadowLayout;

void buildShadowLayout() {
    const int w = settings.width, h = settings.height;
    // An odd slot count makes a slot's parity follow row + column, so squares of one colour lie an
    // even distance apart. A width of 8 gives 9 slots and shifts of 4 and 5.
    const int slots = (w & 1) ? w + 2 : w + 1;
    int first = -1;
    // Start from a cleared layout: playable is only ORed into below, and a skipped square must
    // read as bit 0.
    shadowLayout = ShadowLayout{};
    shadowLayout.shortShift = (slots - 1) / 2;
    shadowLayout.longShift = (slots + 1) / 2;
    const Geometry& g = geometry;
    const int16_t blackOrder[4] = {g.stepUpLeft, g.stepUpRight, g.stepDownLeft, g.stepDownRight};
    const int16_t whiteOrder[4] = {g.stepDownLeft, g.stepDownRight, g.stepUpLeft, g.stepUpRight};
    for (int k = 0; k < 4; ++k) {
        shadowLayout.offsets[0].step[k] = blackOrder[k];
        shadowLayout.offsets[0].jump[k] = int16_t(2 * blackOrder[k]);
        shadowLayout.offsets[1].step[k] = whiteOrder[k];
        shadowLayout.offsets[1].jump[k] = int16_t(2 * whiteOrder[k]);
    }
    for (int r = 1; r <= h; ++r) {
        for (int c = 1; c <= w; ++c) {
            const Square s = squareAt(int16_t(c), int16_t(r));
            if (g.squareNumber[s] == 0) continue;
            const int slot = r * slots + c;
            if (first < 0) first = slot;
            // Halving drops the unused colour. With 9 slots and the first square at row 1, column
            // 2 (slot 11), row 2, column 1 is slot 19 and gets bit 4, one shortShift away.
            const int bit = (slot - first) / 2;
            shadowLayout.bitOf[s] = uint64_t(1) << bit;
            shadowLayout.squareOf[bit] = s;
            shadowLayout.playable |= uint64_t(1) << bit;
        }
    }
}

Shadow shadowOf(const int16_t (&board)[BOARD_CELLS]) {
    Shadow shadow;
    for (int i = 1; i <= geometry.playableCount; ++i) {
        const Square s = geometry.playableSquares[i];
        const uint64_t bit = shadowLayout.bitOf[s];
        if (board[s] & BLACK) shadow.black |= bit;
        if (board[s] & WHITE) shadow.white |= bit;
        // The low bit marks a king of either colour, so its square is set here as well as in its
        // colour's word.
        if (board[s] & 1) shadow.kings |= bit;
    }
    return shadow;
}

}  // namespace rules
