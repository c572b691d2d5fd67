// The computer player's pieces as the commands run them.
#include "cli/engine_steps.h"

#include "engine/evaluate.h"
#include "engine/search.h"
#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/pieces.h"
#include "rules/view.h"

namespace cli {

using namespace rules;

void searchStep(int16_t iq, int32_t level) {
    // A level's allowance for its first move, as the computer's turn works it out.
    engine::timeBudget = level > 0 ? level * 182 / 10 : 0;
    engine::timeUnit = level > 0 ? level : 0;
    engine::alpha = -32767;
    engine::beta = 32767;
    for (int p = 1; p <= 65; ++p) engine::bestOrigin[p] = 0;
    engine::abortState = 0;
    engine::continuationPending = 0;
    generateRootMoves();
    countPieces();
    engine::IQ = iq;
    engine::searchStartTicks = engine::searchTicks();
    view().searchStarts();
    engine::prepareSearch();
    view().searchEnded();
}

void continuationStep() {
    engine::continuationPending = 1;
    engine::searchStartTicks = engine::searchTicks();
    view().searchStarts();
    engine::prepareSearch();
    view().searchEnded();
    engine::continuationPending = 0;
}

int16_t rootEvaluation() {
    engine::nodeCount = 0;
    engine::maxPly = 0;
    countPieces();
    engine::buildMaterialTables();
    engine::buildPositionTables();
    engine::positionalSum = 0;
    engine::evaluate();
    return engine::nodeScore;
}

}  // namespace cli
