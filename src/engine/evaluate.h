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
// A piece's table: the kings share one, each side's men have their own. Black's sum
// counts against white's, so its changes go the other way.
template <int16_t SIDE>
const int16_t* positionTable(int16_t piece) {
    return (piece & 1) ? kingTable : SIDE == rules::BLACK ? blackManTable : whiteManTable;
}

// The positional sum's change as a piece of SIDE moves, and as one of SIDE is taken off;
// inline for the move loop, which knows the side.
template <int16_t SIDE>
void movePositionalOf(int16_t piece, rules::Square from, rules::Square to) {
    const int16_t* table = positionTable<SIDE>(piece);
    const int change = SIDE == rules::BLACK ? table[from] - table[to] : table[to] - table[from];
    positionalSum = int16_t(positionalSum + change);
}
template <int16_t SIDE>
void capturePositionalOf(int16_t piece, rules::Square square) {
    const int16_t value = positionTable<SIDE>(piece)[square];
    positionalSum = int16_t(SIDE == rules::BLACK ? positionalSum + value : positionalSum - value);
}

}  // namespace engine
