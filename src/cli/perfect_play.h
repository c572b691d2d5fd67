// Perfect play on boards the solver can finish: the value of the position on the board
// and its best move, for move --perfect and analyse --solve.
#pragma once
#include <memory>
#include <string>

#include "solve/solver.h"

namespace cli {

class PerfectPlay {
public:
    // Solves every position play can reach from the one on the board now; false, with
    // what it reached in error, when it could not within the solver's default limits.
    bool solveFromBoard(std::string& error);
    // The value of the position on the board now for its side to move (UNKNOWN when it
    // cannot be reached from the one solved).
    solve::Value valueOnBoard() const;
    // The best move from the position on the board now, "" when it has none.
    std::string bestMoveOnBoard() const;

private:
    solve::Geometry geometry_;
    std::unique_ptr<solve::Budget> budget_;
    solve::Solved solved_;
};

// What a move did to the mover's value: "" when it kept it, else "throws away the win"
// or "throws away the draw" (before: the mover's value, after: the opponent's).
std::string throwsAway(solve::Value before, solve::Value after);

}  // namespace cli
