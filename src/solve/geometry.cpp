// The solver's board, built from the cells and offsets of the rules' set-up.
#include "solve/geometry.h"

#include "rules/board.h"

namespace solve {

Geometry geometryFromRules() {
    using namespace rules;
    Geometry g;
    g.width = settings.width;
    g.height = settings.height;
    g.corner = settings.cornerShape;
    g.variant = settings.variant;
    g.menPerSide = settings.menPerSide;
    g.squares = playableCount;
    const int16_t offsets[4] = {stepUpLeft, stepUpRight, stepDownLeft, stepDownRight};
    for (int n = 1; n <= playableCount; ++n) {
        const Square cell = numberedSquare[n];
        const int bit = n - 1;
        g.all |= uint64_t(1) << bit;
        const int row = cell / settings.stride;
        if (crownRow[cell] == 1) g.crown |= uint64_t(1) << bit;
        if (row == 1) g.topRow |= uint64_t(1) << bit;
        if (row == settings.height) g.bottomRow |= uint64_t(1) << bit;
        for (int d = 0; d < 4; ++d) {
            g.step[bit][d] = g.land[bit][d] = -1;
            const int over = cell + offsets[d];
            if (board[over] == OFF_BOARD) continue;
            g.step[bit][d] = int8_t(squareNumber[over] - 1);
            const int beyond = over + offsets[d];
            if (board[beyond] != OFF_BOARD) g.land[bit][d] = int8_t(squareNumber[beyond] - 1);
        }
    }
    return g;
}

}  // namespace solve
