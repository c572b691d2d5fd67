/*
 * Solves from the board's position once, then answers for whatever position is on the board later
 * by looking it up in the stored result. solveFromBoard must therefore come first, as it also sets
 * the geometry that the other two convert with.
 */
#include "cli/perfect_play.h"

#include <thread>

#include "solve/geometry.h"
#include "solve/graph_search.h"
#include "solve/position.h"

namespace cli {

using namespace solve;

bool PerfectPlay::solveFromBoard(std::string& error) {
    geometry_ = geometryFromRules();
    Limits limits;
    // hardware_concurrency may return 0 when the number is not known; at least one thread is asked
    // for.
    limits.threads = int(std::max(1u, std::thread::hardware_concurrency()));
    budget_ = std::make_unique<Budget>(limits);
    solvePositions(geometry_, {posFromRules(geometry_, rules::gamePosition)}, defaultEndgamePieces(geometry_),
                   *budget_, solved_);
    if (!solved_.finished) error = solved_.reached;
    return solved_.finished;
}

Value PerfectPlay::valueOnBoard() const {
    return solved_.valueOf(posFromRules(geometry_, rules::gamePosition));
}

std::string PerfectPlay::bestMoveOnBoard() const {
    return bestMove(geometry_, posFromRules(geometry_, rules::gamePosition),
                    [&](const Pos& p) { return solved_.valueOf(p); })
        .text;
}

std::string throwsAway(Value before, Value after) {
    // The two values are seen from opposite sides, so a win is kept only when the opponent's value
    // is a loss. A win followed by a draw throws away the win; a draw followed by a win for the
    // opponent throws away the draw.
    if (isWin(before) && !isLoss(after)) return "throws away the win";
    if (before == DRAW && isWin(after)) return "throws away the draw";
    return "";
}

}  // namespace cli
