// Laying the playable squares out as bits, and reading the cells into the shadow.
#include "rules/shadow.h"

namespace rules {

Shadow shadow;
ShadowLayout shadowLayout;

namespace {

void buildLayout() {
    const int w = settings.width, h = settings.height;
    const int slots = (w & 1) ? w + 2 : w + 1;
    int first = -1;
    shadowLayout = ShadowLayout{};
    shadowLayout.shortShift = (slots - 1) / 2;
    shadowLayout.longShift = (slots + 1) / 2;
    for (int r = 1; r <= h; ++r) {
        for (int c = 1; c <= w; ++c) {
            const Square s = squareAt(int16_t(c), int16_t(r));
            if (squareNumber[s] == 0) continue;
            const int slot = r * slots + c;
            if (first < 0) first = slot;
            const int bit = (slot - first) / 2;
            shadowLayout.bitOf[s] = uint64_t(1) << bit;
            shadowLayout.squareOf[bit] = s;
            shadowLayout.playable |= uint64_t(1) << bit;
        }
    }
}

}  // namespace

void syncShadow() {
    buildLayout();
    shadow = Shadow{};
    for (int i = 1; i <= playableCount; ++i) shadowPlace(playableSquares[i], board[playableSquares[i]]);
}

}  // namespace rules
