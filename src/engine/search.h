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

struct PlyRecord {
    int16_t side, count, effort, positionalSum, capturesOnly;
    rules::Step step;
    int16_t alpha, beta;
};

// The search's state: its window, effort, best moves and per-ply records.
struct SearchState {
    int16_t ply{};
    int16_t IQ = 20;
    int16_t effortUsed{};
    int16_t alpha{};
    int16_t beta{};
    int16_t abortState{};
    int16_t subRootPly{};
    int16_t orderedFirst{};
    int16_t preSearchOff{};
    int16_t continuationPending{};
    int16_t lastIterationScore{};
    int16_t bestOrigin[PLY_ENTRIES] = {};
    int16_t bestOffset[PLY_ENTRIES] = {};
    int16_t bestScore[PLY_ENTRIES] = {};
    PlyRecord plyRecords[PLY_ENTRIES] = {};
    // Set by the computer's turn before each search step.
    int32_t searchStartTicks{};
    int32_t timeBudget{};  // ticks; 0: one pass, no time control
    int32_t timeUnit{};    // whole seconds of the allowance
    // Moves made by the search since the start (the bench's positions figure).
    uint64_t movesMade{};
    uint64_t movesTimed{};  // of them, those already told to the clock
};
extern SearchState searchState;
// The names the code has always used.
inline int16_t& ply = searchState.ply;
inline int16_t& IQ = searchState.IQ;
inline int16_t& effortUsed = searchState.effortUsed;
inline int16_t& alpha = searchState.alpha;
inline int16_t& beta = searchState.beta;
inline int16_t& abortState = searchState.abortState;
inline int16_t& subRootPly = searchState.subRootPly;
inline int16_t& orderedFirst = searchState.orderedFirst;
inline int16_t& preSearchOff = searchState.preSearchOff;
inline int16_t& continuationPending = searchState.continuationPending;
inline int16_t& lastIterationScore = searchState.lastIterationScore;
inline int16_t (&bestOrigin)[PLY_ENTRIES] = searchState.bestOrigin;
inline int16_t (&bestOffset)[PLY_ENTRIES] = searchState.bestOffset;
inline int16_t (&bestScore)[PLY_ENTRIES] = searchState.bestScore;
inline PlyRecord (&plyRecords)[PLY_ENTRIES] = searchState.plyRecords;
inline int32_t& searchStartTicks = searchState.searchStartTicks;
inline int32_t& timeBudget = searchState.timeBudget;
inline int32_t& timeUnit = searchState.timeUnit;
inline uint64_t& movesMade = searchState.movesMade;
inline uint64_t& movesTimed = searchState.movesTimed;

// The tick count for the search's time control, once the view has been told the work
// done since the last look (the clock of a virtual PC runs on that).
int32_t searchTicks();

// How much the deepening loop raises IQ (before its fixed 7) after a pass that used this
// percentage of the time budget.
int16_t deepeningStep(int16_t used);

void prepareSearch();
void searchNode();
void searchMoves();
void pickNextMove(int16_t i);

}  // namespace engine
