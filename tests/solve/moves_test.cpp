// The solver's own moves against the rules' perft, over board shapes and positions
// reached by random play (so kings, long chains and crownings in the middle of a capture
// all come up).
#include "solve/moves.h"

#include <gtest/gtest.h>

#include <random>

#include "solve/position.h"
#include "solve_fixture.h"
#include "verify/perft.h"

using namespace solve;

TEST(SolverMoves, PerftAgreesWithTheRulesOnEveryShape) {
    std::mt19937 random(7);
    int compared = 0, kings = 0;
    for (int w = 4; w <= 10; w += 1)
        for (int h = 4; h <= 10; h += 3)
            for (int corner = 0; corner <= 1; ++corner) {
                const Geometry g = solve_test::setUpBoard(w, h, corner, 0);
                Pos p = posFromRules(g, rules::gamePosition);
                // Positions along a random game: each a fresh start for both counts.
                for (int ply = 0; ply < 160; ++ply) {
                    if (ply % 6 == 0) {
                        posToRules(g, p, rules::gamePosition);
                        const int depth = w * h > 50 ? 4 : 5;
                        ASSERT_EQ(solverPerft(g, p, depth), rules::perft(rules::gamePosition, int16_t(depth)))
                            << w << "x" << h << " corner " << corner << " ply " << ply;
                        ++compared;
                    }
                    MoveList list;
                    generateMoves(g, p, list);
                    if (list.count == 0) break;
                    kings += list.after[0].kingBits() != 0;
                    p = list.after[random() % list.count];
                }
            }
    EXPECT_GT(compared, 200);
    EXPECT_GT(kings, 100);  // the games went on long enough for kings
}

TEST(SolverMoves, ChainsCrowningAndTheSideBit) {
    // 4x4, corner 0: squares 1, 2 on the bottom row (row 4), 7, 8 on the top row.
    const Geometry g = solve_test::setUpBoard(4, 4, 0, 0);
    ASSERT_EQ(g.squares, 8);
    Pos p;  // a black man with a capture that crowns: the only move, and it ends the move
    MoveList list;
    for (int from = 0; from < g.squares; ++from)
        for (int d = 0; d < 2; ++d) {
            const int over = g.step[from][d], to = g.land[from][d];
            if (to < 0 || !(g.crown >> to & 1) || (g.topRow >> from & 1)) continue;
            p.black = uint64_t(1) << from;
            p.white =
                (uint64_t(1) << over) |
                (g.all & ~(p.black | (uint64_t(1) << over) | (uint64_t(1) << to)) & ~g.bottomRow & g.topRow);
            p.kings = 0;
            generateMoves(g, p, list);
            ASSERT_GE(list.count, 1);
            for (int i = 0; i < list.count; ++i) {
                EXPECT_TRUE(list.after[i].whiteToMove());
                EXPECT_EQ(list.after[i].black, uint64_t(1) << to);
                EXPECT_EQ(list.after[i].kingBits(), uint64_t(1) << to);
                EXPECT_EQ(list.after[i].white & (uint64_t(1) << over), 0u);
            }
        }
}
