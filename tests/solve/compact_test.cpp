// The compact search's own parts: positions packed in a word and back, and moves taken
// back (every parent of every child among the candidates), over board shapes and
// positions along random games, so kings, chains and crowning captures come up.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "solve/compact_search.h"
#include "solve/graph_search.h"
#include "solve/moves.h"
#include "solve_fixture.h"

using namespace solve;

TEST(CompactSearch, PackingAndMovesTakenBackOnEveryShape) {
    std::mt19937 random(11);
    int checked = 0, captures = 0, crownings = 0;
    std::vector<Pos> candidates;
    struct Shape {
        int w, h;
    };
    // Narrow boards pack bits side by side, the wider ones (over 21 squares) square by square.
    for (const Shape s :
         {Shape{4, 4}, Shape{5, 5}, Shape{6, 6}, Shape{4, 9}, Shape{7, 7}, Shape{8, 6}, Shape{6, 8}})
        for (int corner = 0; corner <= 1; ++corner) {
            const Geometry g = solve_test::setUpBoard(s.w, s.h, corner, 0);
            const PosCode code(g);
            ASSERT_TRUE(code.fits()) << s.w << "x" << s.h;
            for (int game = 0; game < 20; ++game) {
                Pos p = posFromRules(g, rules::gamePosition);
                for (int ply = 0; ply < 120; ++ply) {
                    ASSERT_NE(code.encode(p), 0u);
                    ASSERT_EQ(code.decode(code.encode(p)), p);
                    MoveList list;
                    generateMoves(g, p, list);
                    if (list.count == 0) break;
                    for (int i = 0; i < list.count; ++i) {
                        const Pos& child = list.after[i];
                        unmoveCandidates(g, g.menPerSide, child, candidates);
                        ASSERT_NE(std::find(candidates.begin(), candidates.end(), p), candidates.end())
                            << s.w << "x" << s.h << " corner " << corner << " ply " << ply;
                        ++checked;
                        captures +=
                            std::popcount(child.black | child.white) < std::popcount(p.black | p.white);
                        crownings += std::popcount(child.kingBits()) > std::popcount(p.kingBits());
                    }
                    p = list.after[random() % list.count];
                }
            }
        }
    EXPECT_GT(checked, 20000);
    EXPECT_GT(captures, 2000);
    EXPECT_GT(crownings, 200);
}

TEST(CompactSearch, MorePiecesThanTheBoardsMenAgreeWithTheGraphSearch) {
    // 4x5 sets up 2 men a side; a position of 3 a side has parents with 3 a side too.
    const Geometry g = solve_test::setUpBoard(4, 5, 0, 0);
    ASSERT_EQ(g.menPerSide, 2);
    Pos p;
    p.black = (uint64_t(1) << 0) | (uint64_t(1) << 1) | (uint64_t(1) << 2);
    p.white = (uint64_t(1) << 7) | (uint64_t(1) << 8) | (uint64_t(1) << 9);
    Limits limits;
    limits.threads = 2;
    Budget budget(limits);
    GraphSearch graph(g, nullptr, budget);
    CompactSearch compact(g, nullptr, budget);
    graph.addRoot(p);
    compact.addRoot(p);
    std::string reached;
    ASSERT_TRUE(graph.solve(reached)) << reached;
    ASSERT_TRUE(compact.solve(reached)) << reached;
    ASSERT_GT(compact.positions(), 1000u);
    // Every position the walk reached, not only the root.
    std::mt19937 random(3);
    int compared = 0;
    for (int game = 0; game < 200; ++game) {
        Pos q = p;
        for (int ply = 0; ply < 30; ++ply) {
            ASSERT_EQ(compact.valueOf(q), graph.valueOf(q)) << "game " << game << " ply " << ply;
            ++compared;
            MoveList list;
            generateMoves(g, q, list);
            if (list.count == 0) break;
            q = list.after[random() % list.count];
        }
    }
    EXPECT_GT(compared, 2000);
}
