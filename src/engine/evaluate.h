// Static evaluation: material and positional tables, the positional sum, patterns.
#pragma once
#include <cstdint>

#include "rules/board.h"

namespace engine {

constexpr int16_t ENDGAME_PERCENT = 66;

extern int16_t materialValue[33];
extern int16_t kingValue[33];
extern int16_t whiteManTable[rules::BOARD_CELLS];
extern int16_t blackManTable[rules::BOARD_CELLS];
extern int16_t kingTable[rules::BOARD_CELLS];
extern int16_t materialPercent;
extern int16_t materialBalance;
extern int16_t positionalSum;
extern int16_t nodeScore;
extern uint64_t nodeCount;
extern int16_t maxPly;

void buildMaterialTables();
void buildPositionTables();
void evaluate();
void movePositional(int16_t piece, rules::Square from, rules::Square to);
void capturePositional(int16_t piece, rules::Square square);

}  // namespace engine
