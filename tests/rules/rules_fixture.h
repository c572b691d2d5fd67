// Shared set-up for the rules tests: fresh state, chosen settings, hand-placed pieces.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/record.h"
#include "screen/input.h"

namespace rules_test {

using namespace rules;

inline void setUp(int16_t width, int16_t height, int16_t men = -1, int16_t corner = 0,
                  int16_t variant = Normal) {
    resetRulesState();
    screen::resetInputState();
    settings.width = width;
    settings.height = height;
    settings.cornerShape = corner;
    settings.variant = variant;
    if (men < 0) {
        defaultMen();
    } else {
        settings.menPerSide = men;
    }
    setUpGame();
}

inline Square sq(int row, int column) { return squareAt(int16_t(column), int16_t(row)); }

inline void clearPieces() {
    for (int i = 1; i <= playableCount; ++i) board[playableSquares[i]] = EMPTY;
}

// The root list of the side to move, as findMove leaves it.
inline std::vector<std::pair<int, int>> rootMoves() {
    findMove(0, -1);
    std::vector<std::pair<int, int>> out;
    for (int i = 1; i <= moveList.count; ++i) out.emplace_back(moveList.origins[i], moveList.offsets[i]);
    return out;
}

// "9-14 9-13 ..." in display numbers, destination for a capture being the landing square.
inline std::string listInNumbers() {
    std::string out;
    for (int i = 1; i <= moveList.count; ++i) {
        const int from = moveList.origins[i], to = from + moveList.offsets[i];
        if (!out.empty()) out += ' ';
        out += std::to_string(squareNumber[from]) + "-" + std::to_string(squareNumber[to]);
    }
    return out;
}

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override { setUp(8, 8); }
};

}  // namespace rules_test
