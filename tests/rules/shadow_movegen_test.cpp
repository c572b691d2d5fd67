// The shadow bitboard against the cell generator on every board shape: the same list entry
// for entry, the same capture test, and a shadow that the step keeps in step with the cells.
#include "rules/shadow_movegen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/shadow.h"
#include "rules/step.h"
#include "rules_fixture.h"

using namespace rules_test;

namespace {

struct Entry {
    int16_t origin, offset, score;
    bool operator==(const Entry&) const = default;
};

struct List {
    std::vector<Entry> entries;
    int16_t capturesOnly;
    bool operator==(const List&) const = default;
};

List currentList() {
    List l{{}, gameLists.moveList.capturesOnly};
    for (int i = 1; i <= gameLists.moveList.count; ++i)
        l.entries.push_back(
            {gameLists.moveList.origins[i], gameLists.moveList.offsets[i], gameLists.moveList.scores[i]});
    return l;
}

// Both generators from the same window, with the search's stale scores underneath.
void expectSameLists(const std::string& where) {
    for (int i = 0; i <= MAX_LIST_MOVES; ++i) gameLists.scoreStack[i] = 77;
    gameLists.resetMoveWindow();
    gameLists.moveList.capturesOnly = 0;
    gameLists.piecesToScan = -1;
    generateSideMoves(gamePosition, gameLists);
    const List cells = currentList();
    const int16_t scanLeft = gameLists.piecesToScan;
    for (int i = 0; i <= MAX_LIST_MOVES; ++i) gameLists.scoreStack[i] = 77;
    gameLists.moveList.capturesOnly = 0;
    gameLists.piecesToScan = -1;
    const int16_t count = generateSideFromShadow(gamePosition, gameLists);
    EXPECT_EQ(count, gameLists.moveList.count) << where;
    EXPECT_EQ(currentList(), cells) << where;
    EXPECT_EQ(gameLists.piecesToScan, scanLeft) << where;
    EXPECT_EQ(sideHasCapture(gamePosition, gameLists), cells.capturesOnly == 1) << where;
}

}  // namespace

TEST(ShadowMovegen, MatchesTheCellGeneratorThroughGamesOnEveryBoard) {
    // Games of pseudo-random moves through every board size and corner shape, kings and
    // chains included; after every step the shadow must be what a fresh read gives.
    uint32_t seed = 12345;
    for (int16_t w = 4; w <= 10; ++w) {
        for (int16_t h = 4; h <= 10; ++h) {
            for (int16_t corner : {0, 1}) {
                setUp(w, h, -1, corner);
                syncShadow(gamePosition);
                for (int move = 0; move < 120; ++move) {
                    const std::string where = std::to_string(w) + "x" + std::to_string(h) + " corner " +
                                              std::to_string(corner) + " move " + std::to_string(move);
                    expectSameLists(where);
                    if (HasFailure()) return;
                    generateRootMoves(gamePosition, gameLists);
                    if (gameLists.moveList.count == 0) break;
                    seed = seed * 1103515245u + 12345u;
                    const int16_t pick = int16_t(1 + (seed >> 16) % uint32_t(gameLists.moveList.count));
                    const Square from = gameLists.moveList.origins[pick],
                                 to = Square(from + gameLists.moveList.offsets[pick]);
                    ASSERT_EQ(makeMove(gamePosition, gameLists, from, to, 0), 0);
                    const Shadow stepped = gamePosition.shadow;
                    syncShadow(gamePosition);
                    ASSERT_EQ(stepped.black, gamePosition.shadow.black) << where;
                    ASSERT_EQ(stepped.white, gamePosition.shadow.white) << where;
                    ASSERT_EQ(stepped.kings, gamePosition.shadow.kings) << where;
                    // A chain goes on with the same side to move.
                    if (!jumpGoesOn(gamePosition, gameLists, gameLists.moveList.capturesOnly == 1,
                                    gamePosition.justCrowned == 1, to))
                        gamePosition.sideToMove = int16_t(6 - gamePosition.sideToMove);
                }
            }
        }
    }
}
