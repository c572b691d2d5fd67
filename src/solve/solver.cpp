/*
 * Builds the endgame tables when pieces are asked for, then walks from the roots with one of two
 * searches, handing it those tables. solvePositions leaves its results in the Solved it was given,
 * and questions about values, bytes and positions are answered from whichever parts exist there.
 * The search gets a bare pointer to the tables, so Solved has to keep both.
 */
#include "solve/solver.h"

#include <algorithm>

namespace solve {

namespace {
constexpr uint64_t ENDGAME_POSITIONS = 50000000;
}

Value Solved::valueOf(const Pos& p) const {
    if (compact) return compact->valueOf(p);
    if (search) return search->valueOf(p);
    if (endgames) return endgames->lookup(p);
    return UNKNOWN;
}

uint64_t Solved::bytes() const {
    return (endgames ? endgames->bytes() : 0) + (search ? search->bytes() : 0) +
           (compact ? compact->bytes() : 0);
}

uint64_t Solved::positions() const {
    return compact ? compact->positions() : search ? search->positions() : 0;
}

// Tries 1, 2, 3 pieces and so on, keeping the last count whose tables stay within the limit; 0,
// meaning no tables, when even one piece is too many.
int defaultEndgamePieces(const Geometry& g) {
    int best = 0;
    for (int pieces = 1; pieces <= 2 * g.menPerSide; ++pieces) {
        if (tablePositions(g, std::min(g.menPerSide, pieces), pieces) > ENDGAME_POSITIONS) break;
        best = pieces;
    }
    return best;
}

void solvePositions(const Geometry& g, const std::vector<Pos>& roots, int endgamePieces, Budget& budget,
                    Solved& solved, SearchKind kind) {
    solved = Solved{};
    if (endgamePieces > 0) {
        solved.endgames = std::make_unique<Tables>(g, std::min(g.menPerSide, endgamePieces), endgamePieces);
        if (!solved.endgames->build(budget, solved.reached)) {
            solved.reached = "endgame tables: " + solved.reached;
            return;
        }
    }
    const PosCode code(g);
    // One root that does not pack sends them all to the graph search.
    const bool packs =
        code.fits() && std::all_of(roots.begin(), roots.end(), [&](const Pos& p) { return code.fits(p); });
    if (kind == SearchKind::COMPACT && packs) {
        solved.compact = std::make_unique<CompactSearch>(g, solved.endgames.get(), budget);
        for (const Pos& p : roots) solved.compact->addRoot(p);
        solved.finished = solved.compact->solve(solved.reached);
        return;
    }
    solved.search = std::make_unique<GraphSearch>(g, solved.endgames.get(), budget);
    for (const Pos& p : roots) solved.search->addRoot(p);
    solved.finished = solved.search->solve(solved.reached);
}

}  // namespace solve
