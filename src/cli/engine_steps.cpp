// The computer player's pieces as the commands run them.
#include "cli/engine_steps.h"

#include "engine/evaluate.h"
#include "engine/search.h"
#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/position.h"

namespace cli {

using namespace rules;

void searchStep(engine::Search& search, int16_t iq, int32_t level) {
    Position& position = search.position();
    // A level's allowance for its first move, as the computer's turn works it out.
    search.timeBudget = level > 0 ? level * 182 / 10 : 0;
    search.timeUnit = level > 0 ? level : 0;
    search.alpha = -32767;
    search.beta = 32767;
    for (int p = 1; p <= 65; ++p) search.bestOrigin[p] = 0;
    search.abortState = 0;
    search.continuationPending = 0;
    generateRootMoves(position, search);
    countPieces(position);
    search.IQ = iq;
    search.searchStartTicks = search.searchTicks();
    search.watcher().searchStarts();
    search.prepareSearch();
    search.watcher().searchEnded(search.progress());
}

void continuationStep(engine::Search& search) {
    search.continuationPending = 1;
    search.searchStartTicks = search.searchTicks();
    search.watcher().searchStarts();
    search.prepareSearch();
    search.watcher().searchEnded(search.progress());
    search.continuationPending = 0;
}

int16_t rootEvaluation(engine::Search& search) {
    return search.rootEvaluation();
}

}  // namespace cli
