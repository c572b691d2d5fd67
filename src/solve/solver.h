// Solving positions of the current board: endgame tables of few pieces built first, then
// the search from the positions asked about.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "solve/compact_search.h"
#include "solve/graph_search.h"
#include "solve/limits.h"
#include "solve/table.h"

namespace solve {

struct Solved {
    bool finished = false;
    std::string reached;  // what it got to when it did not finish
    std::unique_ptr<Tables> endgames;
    std::unique_ptr<GraphSearch> search;
    std::unique_ptr<CompactSearch> compact;

    Value valueOf(const Pos& p) const;
    uint64_t bytes() const;
    uint64_t positions() const;  // walked by the search
};

// Pieces in all for the endgame tables when none are asked for: as many as keep the
// tables small beside the search (a few million positions).
int defaultEndgamePieces(const Geometry& g);

// Which search walks: the compact one (on every thread) where the board's positions pack in
// a word, else the graph one; or the graph one (one thread, a record a position) always.
enum class SearchKind { COMPACT, GRAPH };

// endgamePieces 0: no tables, the search alone.
void solvePositions(const Geometry& g, const std::vector<Pos>& roots, int endgamePieces, Budget& budget,
                    Solved& solved, SearchKind kind = SearchKind::COMPACT);

}  // namespace solve
