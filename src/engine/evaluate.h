// Static evaluation: material and positional tables, the positional sum, patterns.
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
extern EvaluationState evaluationState;
// The names the code has always used.
inline int16_t (&materialValue)[33] = evaluationState.materialValue;
inline int16_t (&kingValue)[33] = evaluationState.kingValue;
inline int16_t (&whiteManTable)[rules::BOARD_CELLS] = evaluationState.whiteManTable;
inline int16_t (&blackManTable)[rules::BOARD_CELLS] = evaluationState.blackManTable;
inline int16_t (&kingTable)[rules::BOARD_CELLS] = evaluationState.kingTable;
inline int16_t& materialPercent = evaluationState.materialPercent;
inline int16_t& materialBalance = evaluationState.materialBalance;
inline int16_t& positionalSum = evaluationState.positionalSum;
inline int16_t& nodeScore = evaluationState.nodeScore;
inline uint64_t& nodeCount = evaluationState.nodeCount;
inline int16_t& maxPly = evaluationState.maxPly;

void buildMaterialTables();
void buildPositionTables();
void evaluate();
void movePositional(int16_t piece, rules::Square from, rules::Square to);
void capturePositional(int16_t piece, rules::Square square);

}  // namespace engine
