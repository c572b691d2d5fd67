// The effort-limited, iteratively deepened alpha-beta search.
#pragma once
#include <cstdint>

#include "rules/step.h"

namespace engine {

constexpr int16_t MAX_PLY = 60;
constexpr int16_t WIN_SCORE = 32000;
constexpr int16_t KILLER_SCORE = 10000;
constexpr int16_t PRESEARCH_MARGIN = 22;
constexpr int PLY_ENTRIES = 66;  // per-ply arrays hold entries 1..65

extern int16_t ply;
extern int16_t IQ;
extern int16_t effortUsed;
extern int16_t alpha, beta;
extern int16_t abortState;
extern int16_t subRootPly;
extern int16_t orderedFirst;
extern int16_t preSearchOff;
extern int16_t continuationPending;
extern int16_t lastIterationScore;

extern int16_t bestOrigin[PLY_ENTRIES];
extern int16_t bestOffset[PLY_ENTRIES];
extern int16_t bestScore[PLY_ENTRIES];

struct PlyRecord {
    int16_t side, count, effort, positionalSum, capturesOnly;
    int16_t bm, bk, wm, wk;
    rules::Step step;
    int16_t moveIndex;
    int16_t alpha, beta;
};
extern PlyRecord plyRecords[PLY_ENTRIES];

// Set by the computer's turn before each search step.
extern int32_t searchStartTicks;
extern int32_t timeBudget;  // ticks; 0: one pass, no time control
extern int32_t timeUnit;    // whole seconds of the allowance

// Moves made by the search since the program started (the bench's positions figure).
extern uint64_t movesMade;
extern uint64_t movesTimed;  // of them, those already told to the clock

// The tick count for the search's time control, once the PC has been told the work done
// since the last look (the clock of a virtual PC runs on that).
int32_t searchTicks();

// How much the deepening loop raises IQ (before its fixed 7) after a pass that used this
// percentage of the time budget.
int16_t deepeningStep(int16_t used);

void prepareSearch();
void searchNode();
void searchMoves();
void pickNextMove(int16_t i);

}  // namespace engine
