// The search-based solver: a depth-first walk from the positions asked about that finds
// every position play can reach from them, each once (a transposition table keyed by the
// whole position), and stops where a capture leads into the endgame tables. Values then
// settle back from the ends of the game over the moves turned round, ply by ply: a
// position is won at ply k + 1 once a child is lost at ply k, lost at ply k + 1 once its
// last child is won at ply k; what never settles is a draw, as play there can go on for
// ever.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "solve/geometry.h"
#include "solve/limits.h"
#include "solve/position.h"
#include "solve/table.h"
#include "solve/value.h"

namespace solve {

class GraphSearch {
public:
    // endgames may be null; the positions it covers are not walked.
    GraphSearch(const Geometry& g, const Tables* endgames, Budget& budget);

    void addRoot(const Pos& p);
    // Walks and settles; false, with what it reached, when the memory or the time ran out.
    bool solve(std::string& reached);

    // A solved position's value: one the walk found, or the endgame tables'; UNKNOWN else.
    Value valueOf(const Pos& p) const;

    uint64_t positions() const { return keys_.size(); }
    uint64_t edges() const { return edges_.size(); }
    uint64_t bytes() const;

private:
    static constexpr uint32_t NONE = 0xFFFFFFFF;

    uint32_t find(const Pos& p) const;
    uint32_t intern(const Pos& p, bool& added);
    void grow();
    bool walk(std::string& reached);
    bool settle(std::string& reached);

    const Geometry g_;
    const Tables* endgames_;
    Budget& budget_;
    std::vector<Pos> keys_;
    std::vector<uint32_t> slots_;
    std::vector<uint64_t> firstEdge_;
    std::vector<uint16_t> edgeCount_;
    std::vector<uint32_t> edges_;
    std::vector<Value> values_;
    std::vector<uint32_t> toWalk_;
};

// The move to play and the line that follows from a solved position (both sides playing
// best: the quickest win, the slowest loss, a move that keeps the draw).
struct BestLine {
    std::vector<std::string> moves;  // "11-15", "15x22x29"
    bool over = false;               // the line reaches the end of the game
    bool repeats = false;            // it comes back to a position it passed (a draw)
};
template <class ValueOf>
BestLine bestLine(const Geometry& g, const Pos& from, int maxMoves, ValueOf valueOf);

// The best move's text and the position after it from a solved position; "" at the end.
struct Choice {
    std::string text;
    Pos after;
    Value childValue = UNKNOWN;
};
template <class ValueOf>
Choice bestMove(const Geometry& g, const Pos& p, ValueOf valueOf);

// Every move's text, position after it and value after it (for the side to move then).
struct MoveChoice {
    std::string text;
    Pos after;
};
std::vector<MoveChoice> movesWithText(const Geometry& g, const Pos& p);

// Whether the child's value is better for the mover than the other's.
bool betterChild(Value child, Value other);

template <class ValueOf>
Choice bestMove(const Geometry& g, const Pos& p, ValueOf valueOf) {
    Choice best;
    for (const MoveChoice& m : movesWithText(g, p)) {
        const Value v = valueOf(m.after);
        if (best.text.empty() || betterChild(v, best.childValue)) best = {m.text, m.after, v};
    }
    return best;
}

template <class ValueOf>
BestLine bestLine(const Geometry& g, const Pos& from, int maxMoves, ValueOf valueOf) {
    BestLine line;
    Pos p = from;
    std::vector<Pos> seen{p};
    for (int i = 0; i < maxMoves; ++i) {
        const Choice c = bestMove(g, p, valueOf);
        if (c.text.empty()) break;
        line.moves.push_back(c.text);
        p = c.after;
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) {
            line.repeats = true;
            return line;
        }
        seen.push_back(p);
    }
    line.over = bestMove(g, p, valueOf).text.empty() || (g.variant == 2 && p.kingBits() != 0);
    return line;
}

}  // namespace solve
