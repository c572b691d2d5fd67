// Setting the rules up for a board, as the solver reads it.
#pragma once
#include "rules/board.h"
#include "rules/position.h"
#include "solve/geometry.h"

namespace solve_test {

inline solve::Geometry setUpBoard(int width, int height, int corner, int variant, int men = 0) {
    rules::resetRulesState();
    rules::settings.width = int16_t(width);
    rules::settings.height = int16_t(height);
    rules::settings.cornerShape = int16_t(corner);
    rules::settings.variant = int16_t(variant);
    if (men > 0) {
        rules::settings.menPerSide = int16_t(men);
    } else {
        rules::defaultMen();
    }
    rules::setUpGame(rules::gamePosition);
    return solve::geometryFromRules();
}

}  // namespace solve_test
