// The solver's board, built from the cells and offsets of the rules' set-up.
#include "solve/geometry.h"

#include "rules/board.h"

namespace solve {

// Reads the rules' current settings and cell tables into a separate Geometry, where the square
// numbered n becomes bit n - 1. Each playable square is visited once, adding its bit to the row
// masks and looking one and two cells along each diagonal.
Geometry geometryFromRules() {
    using namespace rules;
    const rules::Geometry& r = rules::geometry;
    Geometry g;
    g.width = settings.width;
    g.height = settings.height;
    g.corner = settings.cornerShape;
    g.variant = settings.variant;
    g.menPerSide = settings.menPerSide;
    g.squares = r.playableCount;
    const int stride = settings.stride;
    // The square number of a cell, 0 off the playable squares (the border included).
    auto numberOf = [&](int cell) -> int {
        const int column = cell % stride, row = cell / stride;
        // The row and column must pass before squareNumber is read, since a diagonal step or jump
        // can leave the board.
        if (cell < 0 || column < 1 || column > g.width || row < 1 || row > g.height) return 0;
        return r.squareNumber[cell];
    };
    const int16_t offsets[4] = {r.stepUpLeft, r.stepUpRight, r.stepDownLeft, r.stepDownRight};
    for (int n = 1; n <= r.playableCount; ++n) {
        const Square cell = r.numberedSquare[n];
        const int bit = n - 1;
        g.all |= uint64_t(1) << bit;
        const int row = cell / stride;
        if (r.crownRow[cell] == 1) g.crown |= uint64_t(1) << bit;
        if (row == 1) g.topRow |= uint64_t(1) << bit;
        if (row == settings.height) g.bottomRow |= uint64_t(1) << bit;
        for (int d = 0; d < 4; ++d) {
            g.step[bit][d] = g.land[bit][d] = -1;
            const int over = numberOf(cell + offsets[d]);
            if (over == 0) continue;
            g.step[bit][d] = int8_t(over - 1);
            // Reached only when the first neighbour exists, so a land of 0 or more implies a valid
            // step.
            const int beyond = numberOf(cell + 2 * offsets[d]);
            if (beyond != 0) g.land[bit][d] = int8_t(beyond - 1);
        }
    }
    return g;
}

}  // namespace solve
