// Static evaluation's figures: material and positional tables, the positional sum, the
// leaf score and the search's counters (the search holds them; engine/search.h).
#pragma once
#include <cstdint>

#include "rules/board.h"

namespace engine {

constexpr int16_t ENDGAME_PERCENT = 66;

// The evaluation's tables, built for each search's root, and its running figures.
struct EvaluationState {
    int16_t materialValue[33] = {};
    int16_t kingValue[33] = {};
    int16_t whiteManTable[rules::BOARD_CELLS] = {};
    int16_t blackManTable[rules::BOARD_CELLS] = {};
    int16_t kingTable[rules::BOARD_CELLS] = {};
    int16_t materialPercent{};
    int16_t materialBalance{};
    int16_t positionalSum{};
    int16_t nodeScore{};
    uint64_t nodeCount{};
    int16_t maxPly{};
};

}  // namespace engine
