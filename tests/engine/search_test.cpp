// The search: effort, forced lines, won and lost scores in the variants, ties, the
// deepest ply, the deepening step, taking every move back and finding the killer.
#include "engine/search.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "engine/evaluate.h"
#include "engine/list_place.h"
#include "engine_fixture.h"
#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "rules/shadow.h"
#include "rules/view.h"

using namespace rules;
using namespace engine;
using enginetest::Placement;
using enginetest::quietly;
using enginetest::setUpStandard;

namespace {

// One search step as the computer's turn sets it up, at level 0 with the given IQ.
void searchAt(int16_t iq) {
    gameSearch.timeBudget = 0;
    gameSearch.timeUnit = 0;
    gameSearch.alpha = -32767;
    gameSearch.beta = 32767;
    for (int p = 1; p <= 65; ++p) gameSearch.bestOrigin[p] = 0;
    gameSearch.abortState = 0;
    gameSearch.continuationPending = 0;
    gameSearch.IQ = iq;
    gameSearch.prepareSearch();
}

int16_t num(int n) {
    return geometry.numberedSquare[n];
}

// The score the last search stored for a root move.
int16_t rootScore(int from, int to) {
    for (int i = 1; i <= gameSearch.moveList.count; ++i)
        if (gameSearch.moveList.origins[i] == num(from) &&
            gameSearch.moveList.origins[i] + gameSearch.moveList.offsets[i] == num(to))
            return gameSearch.moveList.scores[i];
    ADD_FAILURE() << "no root move " << from << "-" << to;
    return 0;
}

void expectBest(int from, int to) {
    EXPECT_EQ(gameSearch.bestOrigin[1], num(from));
    EXPECT_EQ(gameSearch.bestOrigin[1] + gameSearch.bestOffset[1], num(to));
}

// Black kings on 18 and 11 and a man on 2 (ten moves); White's lone man on 29 has one reply.
void tenMoveRoot() {
    setUpStandard({{BLACK_KING, {18, 11}}, {BLACK_MAN, {2}}, {WHITE_MAN, {29}}}, BLACK);
}

}  // namespace

TEST(Search, SingleMoveRootIsNotSearched) {
    quietly([] {
        setUpStandard({{BLACK_MAN, {14}}, {WHITE_MAN, {18}}}, BLACK);  // the jump 14x23 is forced
        searchAt(40);
        EXPECT_EQ(gameSearch.moveList.count, 1);
        expectBest(14, 23);
        EXPECT_EQ(gameSearch.bestScore[1], 0);
        EXPECT_EQ(gameSearch.plyRecords[1].capturesOnly, 1);
        EXPECT_EQ(gameSearch.nodeCount, 0u);
    });
}

TEST(Search, NoLegalMoveLeavesCountZero) {
    quietly([] {
        setUpStandard({{BLACK_MAN, {1}}, {WHITE_MAN, {5}}}, WHITE);  // White's man is blocked
        searchAt(40);
        EXPECT_EQ(gameSearch.moveList.count, 0);
        EXPECT_EQ(gameSearch.nodeCount, 0u);
    });
}

TEST(Search, EffortDecidesTheLeaves) {
    quietly([] {
        // The root costs 10 + 3 = 13: beyond IQ 12 its children are leaves, one move deep.
        tenMoveRoot();
        searchAt(12);
        ASSERT_EQ(gameSearch.moveList.count, 10);
        EXPECT_EQ(gameSearch.nodeCount, 10u);
        EXPECT_EQ(gameSearch.maxPly, 2);
        // At IQ 13 they are expanded; White's single reply costs nothing, so Black's next
        // positions (at 13 spent) are expanded too; a White double jump over Black's kings
        // is followed through plies 4 and 5 to its leaf at ply 6.
        tenMoveRoot();
        searchAt(13);
        EXPECT_EQ(gameSearch.maxPly, 6);
        EXPECT_GT(gameSearch.nodeCount, 10u);
    });
}

TEST(Search, NoMoveInsideTheLimitIsLostOrWonByVariant) {
    // Black's 14-18 or 14-17 leave White's man on 5 blocked by Black's man on 1.
    struct Case {
        int16_t variant;
        int16_t iq;
        int bestFrom, bestTo;
        int16_t blockingScore;
    };
    const Case cases[] = {
        {Normal, 6, 14, 18, -31998},  // White cannot move at ply 2: lost; the first of the ties stays best
        {Kamikazi, 6, 1, 6, 31998},   // the same is a win for White, so Black avoids it
    };
    for (const Case& c : cases) {
        quietly([&] {
            setUpStandard({{BLACK_MAN, {1, 14}}, {WHITE_MAN, {5}}}, BLACK, c.variant);
            searchAt(c.iq);
            ASSERT_EQ(gameSearch.moveList.count, 3);
            EXPECT_EQ(rootScore(14, 18), c.blockingScore);
            EXPECT_EQ(rootScore(14, 17), c.blockingScore);
            expectBest(c.bestFrom, c.bestTo);
        });
    }
    // Beyond the effort limit the blocked side is only evaluated.
    quietly([] {
        setUpStandard({{BLACK_MAN, {1, 14}}, {WHITE_MAN, {5}}}, BLACK);
        searchAt(5);
        EXPECT_GT(rootScore(14, 18), -30000);
        EXPECT_EQ(gameSearch.nodeCount, 3u);
    });
}

TEST(Search, KingRaceCrowningEndsTheLineAndTheDeepening) {
    quietly([] {
        setUpStandard({{BLACK_MAN, {27}}, {WHITE_MAN, {5}}}, BLACK, KingRace);
        searchAt(5);
        EXPECT_EQ(gameSearch.bestScore[1], 2 - 32000);
        expectBest(27, 32);  // both moves crown; the first stays best
        // With a time budget the first pass finds the won line and stops deepening at IQ 5.
        setUpStandard({{BLACK_MAN, {27}}, {WHITE_MAN, {5}}}, BLACK, KingRace);
        gameSearch.searchStartTicks = gameSearch.searchTicks();
        gameSearch.timeBudget = 1000;
        gameSearch.timeUnit = 55;
        gameSearch.alpha = -32767;
        gameSearch.beta = 32767;
        gameSearch.abortState = 0;
        gameSearch.continuationPending = 0;
        gameSearch.prepareSearch();
        EXPECT_EQ(gameSearch.IQ, 5);
        EXPECT_EQ(gameSearch.lastIterationScore, 2 - 32000);
        // A White king already on the board is a won position for White at the root.
        setUpStandard({{BLACK_MAN, {14, 15}}, {WHITE_KING, {29}}}, BLACK, KingRace);
        searchAt(20);
        EXPECT_EQ(gameSearch.nodeScore, 32000 - 1);
    });
}

TEST(Search, PickNextMoveTakesTheBestWithTiesToTheLowestPosition) {
    quietly([] {
        enginetest::freshState();
        setUpGame(gamePosition);
        gameSearch.resetMoveWindow();
        const int16_t scores[] = {3, 9, -4, 9, -4};
        gameSearch.moveList.count = 5;
        for (int i = 1; i <= 5; ++i) {
            gameSearch.moveList.origins[i] = int16_t(100 + i);
            gameSearch.moveList.offsets[i] = int16_t(i);
            gameSearch.moveList.scores[i] = scores[i - 1];
        }
        gamePosition.sideToMove = WHITE;
        gameSearch.takePosition();
        gameSearch.pickNextMove(1);
        EXPECT_EQ(gameSearch.moveList.origins[1], 102);
        EXPECT_EQ(gameSearch.moveList.offsets[1], 2);
        EXPECT_EQ(gameSearch.moveList.scores[1], 9);
        EXPECT_EQ(gameSearch.moveList.origins[2], 101);  // exchanged, not shifted
        gamePosition.sideToMove = BLACK;
        gameSearch.takePosition();
        gameSearch.pickNextMove(2);
        EXPECT_EQ(gameSearch.moveList.origins[2], 103);
        EXPECT_EQ(gameSearch.moveList.scores[2], -4);
        EXPECT_EQ(gameSearch.moveList.origins[3], 101);
        gameSearch.pickNextMove(5);  // the last position stays
        EXPECT_EQ(gameSearch.moveList.origins[5], 105);
    });
}

TEST(Search, NodeAtTheDeepestPlyIsALeaf) {
    quietly([] {
        // Black to move with a capture pending: even so, at MAX_PLY the node is only evaluated.
        setUpStandard({{BLACK_KING, {14}}, {WHITE_MAN, {18, 9}}, {WHITE_KING, {26}}}, BLACK);
        enginetest::prepareTables();
        syncShadow(gamePosition);  // as the search's set-up leaves it
        const int16_t expected = enginetest::staticScore();
        gameSearch.nodeCount = 0;
        std::array<int16_t, BOARD_CELLS> before;
        std::memcpy(before.data(), gamePosition.board, sizeof gamePosition.board);
        for (int16_t pending : {0, 1}) {
            gameSearch.resetMoveWindow();
            gameSearch.advanceMoveWindow(100);
            gameSearch.moveList.capturesOnly = 0;
            gameSearch.moveList.count = 0;
            generatePieceMoves(gamePosition, gameSearch, num(14));
            ASSERT_EQ(gameSearch.moveList.capturesOnly, 1);
            gameSearch.continuationPending = pending;
            gameSearch.ply = MAX_PLY;
            gameSearch.effortUsed = 0;
            gameSearch.IQ = 1000;
            const uint64_t nodesBefore = gameSearch.nodeCount;
            gameSearch.searchNode();
            EXPECT_EQ(gameSearch.nodeCount, nodesBefore + 1);
            EXPECT_EQ(gameSearch.nodeScore, expected);
            EXPECT_EQ(gameSearch.maxPly, MAX_PLY);
            EXPECT_EQ(gameSearch.continuationPending, 0);
            EXPECT_EQ(gameSearch.ply, MAX_PLY);
            EXPECT_EQ(std::memcmp(before.data(), gamePosition.board, sizeof gamePosition.board), 0);
        }
        // A side without a move there has lost all the same (White's man on 5 is blocked);
        // and the leaf works out the material balance itself: a Black king in the double
        // corner counts while White is ahead, whatever balance an earlier node left behind.
        struct Case {
            const char* name;
            std::initializer_list<Placement> pieces;
            bool lost;  // else the position's static score
        };
        const Case cases[] = {
            {"blocked", {{BLACK_MAN, {1}}, {WHITE_MAN, {5}}}, true},
            {"king in the double corner",
             {{BLACK_KING, {28}}, {BLACK_MAN, {14}}, {WHITE_MAN, {17, 19, 20}}},
             false},
        };
        for (const Case& c : cases) {
            setUpStandard(c.pieces, WHITE);
            int16_t want = MAX_PLY - WIN_SCORE;
            if (c.lost)
                enginetest::prepareTables();
            else
                want = enginetest::staticScore();
            syncShadow(gamePosition);
            gameSearch.resetMoveWindow();
            gameSearch.continuationPending = 0;
            gameSearch.ply = MAX_PLY;
            gameSearch.effortUsed = 0;
            gameSearch.IQ = 1000;
            gameSearch.materialBalance = 0;
            gameSearch.searchNode();
            EXPECT_EQ(gameSearch.nodeScore, want) << c.name;
        }
    });
}

TEST(Search, DeepeningStepFollowsTheTimeUsed) {
    struct Case {
        int16_t used, next;  // IQ after the pass at IQ 5
    };
    const Case cases[] = {{74, 12}, {50, 12}, {49, 15}, {40, 15}, {39, 17}, {30, 17},
                          {29, 20}, {25, 20}, {24, 23}, {20, 23}, {19, 26}, {15, 26},
                          {14, 28}, {10, 28}, {9, 30},  {5, 30},  {4, 32},  {0, 32}};
    for (const Case& c : cases) EXPECT_EQ(5 + deepeningStep(c.used) + 7, c.next) << c.used << " %";
}

TEST(Search, LeavesThePositionExactlyAsItFoundIt) {
    struct Case {
        int16_t width, height, corner, variant, iq;
        std::initializer_list<Placement> pieces;
        int16_t side;
    };
    const Case cases[] = {
        {8, 8, 0, Normal, 60, {}, BLACK},  // the start (pieces from the set-up)
        {8,
         8,
         0,
         Normal,
         60,
         {{BLACK_MAN, {9, 10, 11, 14, 15}},
          {BLACK_KING, {22}},
          {WHITE_MAN, {18, 19, 26, 27}},
          {WHITE_KING, {6}}},
         WHITE},
        {8, 8, 0, Kamikazi, 50, {{BLACK_MAN, {5, 10, 12}}, {WHITE_MAN, {14, 15, 23}}}, BLACK},
        {8, 8, 0, KingRace, 50, {{BLACK_MAN, {9, 10, 14}}, {WHITE_MAN, {19, 22, 23}}}, WHITE},
        {10, 10, 0, Normal, 40, {}, BLACK},
        {4, 4, 1, Normal, 80, {}, BLACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " variant " << c.variant);
        quietly([&] {
            if (c.pieces.size() == 0) {
                enginetest::freshState();
                settings.width = c.width;
                settings.height = c.height;
                settings.cornerShape = c.corner;
                settings.variant = c.variant;
                defaultMen();
                setUpGame(gamePosition);
                gamePosition.sideToMove = c.side;
            } else {
                enginetest::setUpPosition(c.width, c.height, c.corner, c.variant, c.pieces, c.side);
            }
            std::array<int16_t, BOARD_CELLS> before;
            std::memcpy(before.data(), gamePosition.board, sizeof gamePosition.board);
            countPieces(gamePosition);
            int16_t counts[6];
            std::memcpy(counts, gamePosition.pieceCount, sizeof counts);
            searchAt(c.iq);
            EXPECT_GT(gameSearch.moveList.count, 1);
            EXPECT_GT(gameSearch.nodeCount, 0u);
            EXPECT_EQ(std::memcmp(before.data(), gamePosition.board, sizeof gamePosition.board), 0)
                << c.width << "x" << c.height;
            EXPECT_EQ(gamePosition.sideToMove, c.side);
            EXPECT_EQ(std::memcmp(counts, gamePosition.pieceCount, sizeof counts), 0);
            EXPECT_EQ(gameSearch.positionalSum, 0);
            EXPECT_EQ(gameSearch.moveWindowBase, 0);
            EXPECT_EQ(gameSearch.ply, 1);
        });
    }
}

// The killer's place: found at every place of lists short and long, and never among the
// entries past the list's count, which the one-go compare also reads; near the stacks' end
// too, where it takes the scan.
TEST(Search, PlaceInListLooksOnlyAtTheList) {
    static MoveLists lists;
    const int16_t origin = 50, offset = 5;
    for (int base :
         {0, 37, MOVE_STACK_SIZE - 40, MOVE_STACK_SIZE - 17, MOVE_STACK_SIZE - 16, MOVE_STACK_SIZE - 5}) {
        for (int16_t count = 1; count <= 20 && base + count <= MOVE_STACK_SIZE; ++count) {
            lists.resetMoveWindow();
            lists.advanceMoveWindow(int16_t(base));
            const auto fill = [&] {
                // Other moves everywhere above the window, one of them from the same square.
                for (int e = base + 1; e <= MOVE_STACK_SIZE; ++e) {
                    lists.originStack[e] = int16_t(100 + e % 50);
                    lists.offsetStack[e] = int16_t(e % 2 ? 7 : 9);
                }
                lists.originStack[base + 1] = origin;
            };
            for (int16_t at = 1; at <= count + 1 && base + at <= MOVE_STACK_SIZE; ++at) {
                fill();
                lists.moveList.origins[at] = origin;
                lists.moveList.offsets[at] = offset;
                EXPECT_EQ(placeInList(lists, count, origin, offset), at <= count ? at : 0)
                    << "base " << base << " count " << count << " at " << at;
            }
            fill();
            EXPECT_EQ(placeInList(lists, count, origin, offset), 0) << "base " << base << " count " << count;
        }
    }
}
