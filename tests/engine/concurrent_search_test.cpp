// Two searches on two positions at once, each an object of its own: the same moves, scores
// and counts as when they run one after the other (ThreadSanitizer runs this too).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>

#include "engine/search.h"
#include "engine_fixture.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "rules/random.h"

using namespace rules;

namespace {

struct Outcome {
    int16_t from, offset, score;
    uint64_t nodes, moves;
    int16_t maxPly;
    bool operator==(const Outcome&) const = default;
};

// One search step at a fixed effort, as the command line's search runs it.
Outcome searchOnce(Position& position, int16_t iq) {
    RandomSource random;
    engine::QuietWatcher watcher;
    const auto search = std::make_unique<engine::Search>(position, random, &watcher);
    search->timeBudget = 0;
    search->alpha = -32767;
    search->beta = 32767;
    search->IQ = iq;
    generateRootMoves(position, *search);
    search->prepareSearch();
    return {search->bestOrigin[1], search->bestOffset[1], search->bestScore[1],
            search->nodeCount,     search->movesMade,     search->maxPly};
}

// The set-up, then moves given in display numbers.
Position positionAfter(std::initializer_list<std::pair<int, int>> moves) {
    Position position;
    startPosition(position);
    const auto lists = std::make_unique<MoveLists>();
    for (const auto& [from, to] : moves) {
        EXPECT_EQ(makeMove(position, *lists, geometry.numberedSquare[from], geometry.numberedSquare[to], 0),
                  0);
        position.sideToMove = int16_t(6 - position.sideToMove);
    }
    return position;
}

}  // namespace

TEST(ConcurrentSearch, TwoAtOnceGiveWhatOneAfterTheOtherGives) {
    enginetest::freshState();
    setUpGame(gamePosition);  // the geometry both positions share
    Position first = positionAfter({{11, 15}, {22, 18}, {15, 22}, {25, 18}});
    Position second = positionAfter({{11, 15}, {24, 19}, {15, 24}, {28, 19}, {8, 11}, {22, 18}});
    const Position firstAsGiven = first, secondAsGiven = second;

    const Outcome firstAlone = searchOnce(first, 100);
    const Outcome secondAlone = searchOnce(second, 95);
    ASSERT_NE(firstAlone, secondAlone);
    EXPECT_GT(firstAlone.nodes, 100000u);
    EXPECT_GT(secondAlone.nodes, 100000u);

    for (int round = 0; round < 3; ++round) {
        Outcome firstTogether{}, secondTogether{};
        std::thread a([&] { firstTogether = searchOnce(first, 100); });
        std::thread b([&] { secondTogether = searchOnce(second, 95); });
        a.join();
        b.join();
        EXPECT_EQ(firstTogether, firstAlone) << "round " << round;
        EXPECT_EQ(secondTogether, secondAlone) << "round " << round;
    }
    // Each search worked on its own copy: the positions given are as they were.
    EXPECT_EQ(std::memcmp(first.board, firstAsGiven.board, sizeof first.board), 0);
    EXPECT_EQ(std::memcmp(second.board, secondAsGiven.board, sizeof second.board), 0);
    EXPECT_EQ(first.sideToMove, firstAsGiven.sideToMove);
}
