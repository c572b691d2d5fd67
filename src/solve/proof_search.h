// The search for boards whose reachable positions do not all fit in memory: a depth-first
// proof-number search that asks "can this side force a win?" with a transposition table of
// fixed size, the endgame tables as leaves. A position is won when the mover's win is
// proved, lost when the other side's is, drawn when neither can be: play that goes on for
// ever is a draw, so coming back to a position on the line searched is a failure for the
// side trying to win. The number of moves comes after, by the same search with a horizon.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "solve/geometry.h"
#include "solve/limits.h"
#include "solve/moves.h"
#include "solve/position.h"
#include "solve/table.h"
#include "solve/value.h"

namespace solve {

// A value without its number of moves.
enum class Outcome { WIN, LOSS, DRAW, UNKNOWN };
std::string outcomeText(Outcome o);
Outcome outcomeOf(Value v);

class ProofSearch {
public:
    // endgames may be null. The two transposition tables (one for each side trying to win)
    // share tableBytes.
    ProofSearch(const Geometry& g, const Tables* endgames, Budget& budget, uint64_t tableBytes);
    ~ProofSearch();

    enum Answer { YES, NO, STOPPED };
    // Whether the given side (true: White) can force a win from p. STOPPED when the time ran
    // out or a line got longer than the search can follow (then reached says which).
    Answer canWin(const Pos& p, bool whiteWins);
    // The value for p's side to move: both questions, on two threads when threads > 1.
    Outcome solve(const Pos& p, int threads);

    // The plies of the quickest win whiteWins has from p (a win proved by canWin), the
    // slowest the other side can make it: searched with a horizon, found exactly; -1 when the
    // time ran out first.
    int winPlies(const Pos& p, bool whiteWins);
    // After winPlies gave plies for p's winner: the move that keeps to it (the winner's
    // quickest, the loser's slowest), "" when none or when the time ran out.
    std::string bestMoveWithin(const Pos& p, bool whiteWins, int plies, Pos& after);

    // What the tables hold already: YES or NO when settled for that side, else STOPPED.
    Answer known(const Pos& p, bool whiteWins) const;

    uint64_t nodes() const;
    uint64_t bytes() const;
    const std::string& reached() const { return reached_; }

    // The move to play from a position solve() gave o for (a proved winning move, a move that
    // keeps the draw, or for a loss any move), "" when none; after is set to its position.
    // Moves to positions in avoid are taken last (a line that should not go round).
    std::string bestMove(const Pos& p, Outcome o, Pos& after, const std::vector<Pos>& avoid = {});

    struct Run;

private:
    const Geometry g_;
    const Tables* endgames_;
    Budget& budget_;
    std::unique_ptr<Run> runs_[2];
    std::string reached_;
};

}  // namespace solve
