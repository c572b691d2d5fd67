// Two independent answers: the retrograde table of every position and the searches from
// the position, on the smallest boards, every variant and corner shape; and a planted
// fault in the table is caught by the same comparison.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "rules/processor.h"
#include "solve/compact_search.h"
#include "solve/graph_search.h"
#include "solve/proof_search.h"
#include "solve/table.h"
#include "solve_fixture.h"

using namespace solve;

namespace {

// The set-up and count positions spread over the materials.
std::vector<Pos> samples(const Tables& t, const Pos& setUp, int count, uint64_t seed) {
    std::vector<Pos> out{setUp};
    std::mt19937_64 random(seed);
    const int materials = int(t.materials().size());
    for (int i = 0; int(out.size()) <= count;) {
        const int c = i % materials;
        const uint64_t index = random() % t.blockSize(c);
        if (t.values()[t.blockStart(c) + index] == NOT_A_POSITION) continue;
        out.push_back(t.positionAt(c, index));
        ++i;
    }
    return out;
}

// Positions where the table and a search disagree: the graph search, or the compact one
// (with endgame tables of up to endgamePieces pieces when that is not 0).
template <class Search>
int disagreementsWith(const Tables& t, const std::vector<Pos>& roots, const Tables* endgames) {
    Limits limits;
    limits.threads = 3;
    Budget budget(limits);
    Search search(t.geometry(), endgames, budget);
    for (const Pos& p : roots) search.addRoot(p);
    std::string reached;
    EXPECT_TRUE(search.solve(reached)) << reached;
    int n = 0;
    for (const Pos& p : roots) {
        EXPECT_NE(search.valueOf(p), UNKNOWN);
        if (t.lookup(p) != search.valueOf(p)) ++n;
    }
    return n;
}

// The same for the proof search (the value, then a win's or loss's plies), its transposition
// tables tableBytes.
int proofDisagreements(const Tables& t, const std::vector<Pos>& roots, const Tables* endgames,
                       uint64_t tableBytes = uint64_t(32) << 20) {
    Limits limits;
    Budget budget(limits);
    ProofSearch proof(t.geometry(), endgames, budget, tableBytes);
    int n = 0;
    for (const Pos& p : roots) {
        const Outcome o = proof.solve(p, 1);
        EXPECT_NE(o, Outcome::UNKNOWN) << proof.reached();
        const Value exact = t.lookup(p);
        if (o != outcomeOf(exact)) {
            ++n;
        } else if (o == Outcome::WIN || o == Outcome::LOSS) {
            // The number of plies, by the search with a horizon.
            const int plies = proof.winPlies(p, o == Outcome::WIN ? p.whiteToMove() : !p.whiteToMove());
            if (plies != plyOf(exact)) ++n;
        }
    }
    return n;
}

int disagreements(const Tables& t, const std::vector<Pos>& roots) {
    const Geometry& g = t.geometry();
    Limits limits;
    Budget budget(limits);
    std::string reached;
    Tables endgames(g, g.menPerSide, 2 * g.menPerSide - 1);
    EXPECT_TRUE(endgames.build(budget, reached)) << reached;
    // The proof search mostly from positions with more pieces than its leaves: 3 at most.
    Tables fewer(g, std::min(2, g.menPerSide), 3);
    EXPECT_TRUE(fewer.build(budget, reached)) << reached;
    return disagreementsWith<GraphSearch>(t, roots, nullptr) +
           disagreementsWith<CompactSearch>(t, roots, nullptr) +
           disagreementsWith<CompactSearch>(t, roots, &endgames) + proofDisagreements(t, roots, nullptr) +
           proofDisagreements(t, roots, &fewer);
}

struct Board {
    int w, h;
};

}  // namespace

TEST(SolveAgreement, TableAndSearchAgreeOnTheSmallestBoards) {
    for (const Board b : {Board{4, 4}, Board{5, 4}, Board{4, 5}})
        for (int variant = 0; variant <= 2; ++variant)
            for (int corner = 0; corner <= 1; ++corner) {
                const Geometry g = solve_test::setUpBoard(b.w, b.h, corner, variant);
                const Pos setUp = posFromRules(g, rules::gamePosition);
                Tables t(g, g.menPerSide, 2 * g.menPerSide);
                Limits limits;
                limits.threads = 2;
                Budget budget(limits);
                std::string reached;
                ASSERT_TRUE(t.build(budget, reached, Tables::PASSES)) << reached;
                const std::vector<Pos> roots = samples(t, setUp, 10000, 1);
                EXPECT_EQ(disagreements(t, roots), 0)
                    << b.w << "x" << b.h << " variant " << variant << " corner " << corner;
                // The tables settled backwards, as the search's endgames are, hold the same values.
                Tables backwards(g, g.menPerSide, 2 * g.menPerSide);
                ASSERT_TRUE(backwards.build(budget, reached, Tables::BACKWARDS)) << reached;
                EXPECT_EQ(backwards.values(), t.values());
            }
}

TEST(SolveAgreement, APlantedFaultIsCaught) {
    const Geometry g = solve_test::setUpBoard(4, 4, 0, 0);
    Tables t(g, g.menPerSide, 2 * g.menPerSide);
    Limits limits;
    Budget budget(limits);
    std::string reached;
    ASSERT_TRUE(t.build(budget, reached, Tables::PASSES));
    // One material's wins made losses, as a wrong retrograde step would leave them.
    const int c = t.classOf({1, 1, 1, 0});
    ASSERT_GE(c, 0);
    int planted = 0;
    for (uint64_t i = 0; i < t.blockSize(c); ++i) {
        Value& v = t.values()[t.blockStart(c) + i];
        if (isWin(v)) v = lossIn(plyOf(v)), ++planted;
    }
    ASSERT_GT(planted, 0);
    const std::vector<Pos> roots = samples(t, posFromRules(g, rules::gamePosition), 10000, 2);
    EXPECT_GT(disagreements(t, roots), 0);
    EXPECT_GT(proofDisagreements(t, roots, nullptr), 0);
}

// Kings going round for ever (a draw) while a transposition table far too small keeps
// dropping what was found: the values still agree with the table's.
TEST(SolveAgreement, ProofSearchAgreesWithATinyTranspositionTable) {
    for (int variant = 0; variant <= 1; ++variant) {
        const Geometry g = solve_test::setUpBoard(4, 5, 1, variant);
        Tables t(g, g.menPerSide, 2 * g.menPerSide);
        Limits limits;
        Budget budget(limits);
        std::string reached;
        ASSERT_TRUE(t.build(budget, reached, Tables::PASSES)) << reached;
        const std::vector<Pos> roots = samples(t, posFromRules(g, rules::gamePosition), 2000, 3);
        int draws = 0;
        for (const Pos& p : roots) draws += t.lookup(p) == DRAW;
        EXPECT_GT(draws, 20);  // the cycles are there to get wrong
        EXPECT_EQ(proofDisagreements(t, roots, nullptr, 16384), 0) << "variant " << variant;
    }
}

TEST(SolveAgreement, PositionsNumberedWithoutGaps) {
    const Geometry g = solve_test::setUpBoard(5, 5, 1, 0);
    Tables t(g, 2, 4);
    // The numbering's build for every processor too, where it has another for this one: the
    // same number for each position.
    std::vector<Pos> positions[2];
    for (int plain = 0; plain < 2; ++plain) {
        rules::usePlainBuilds(plain == 1);
        for (int c = 0; c < int(t.materials().size()); ++c)
            for (uint64_t i = 0; i < t.blockSize(c); i += 7) {
                const Pos p = t.positionAt(c, i);
                ASSERT_EQ(t.classOf(materialOf(p)), c);
                ASSERT_EQ(t.indexOf(p, c), i);
                positions[plain].push_back(p);
            }
    }
    rules::usePlainBuilds(false);
    ASSERT_EQ(positions[1].size(), positions[0].size());
    for (size_t i = 0; i < positions[0].size(); ++i) ASSERT_TRUE(positions[1][i] == positions[0][i]) << i;
}
