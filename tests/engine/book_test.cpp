// The opening book: entry conversion, which lines fit a game, and the random choice.
#include "engine/book.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/random.h"

using namespace rules;
using engine::bookEntryToMove;
using engine::bookMove;

namespace {

// The shared random source's sequence, replayed on the side so a test can choose its draws.
struct RandomModel {
    uint32_t state = 1;
    int16_t next() {
        state = state * 22695477u + 1u;
        return int16_t((state >> 16) & 0x7FFF);
    }
};

// Advances the shared source so that its next draws have the given parities (1 odd, 0 even);
// returns how many draws were skipped.
int steerRandom(const std::vector<int>& parities) {
    RandomModel probe;
    for (int skip = 0; skip < 100000; ++skip) {
        RandomModel look = probe;
        bool fits = true;
        for (int p : parities) fits = fits && ((look.next() & 1) == p);
        if (fits) {
            for (int i = 0; i < skip; ++i) rules::nextRandom();
            return skip;
        }
        probe.next();
    }
    ADD_FAILURE() << "no such run of draws";
    return -1;
}

// Records a game's moves (single steps and jumps, in display numbers) without making them.
void recordGame(const std::string& moves) {
    std::istringstream in(moves);
    std::string move;
    gamePosition.gameRecord.count = 0;
    while (in >> move) {
        const auto dash = move.find_first_of("-x");
        const int from = std::stoi(move.substr(0, dash)), to = std::stoi(move.substr(dash + 1));
        gamePosition.gameRecord.moves[++gamePosition.gameRecord.count] =
            uint16_t(geometry.numberedSquare[from] * 256 + geometry.numberedSquare[to]);
    }
}

void standardGame(const std::string& moves) {
    enginetest::freshState();
    setUpGame(gamePosition);
    recordGame(moves);
}

int16_t bookWith(const std::vector<int>& parities) {
    steerRandom(parities);
    return bookMove(rules::gamePosition.gameRecord, rules::gameRandom);
}

}  // namespace

TEST(BookEntryToMove, ConvertsDisplayNumbersToRecordedMoves) {
    enginetest::freshState();
    setUpGame(gamePosition);
    EXPECT_EQ(bookEntryToMove(1115), uint16_t(63 * 256 + 54));
    EXPECT_EQ(bookEntryToMove(2218),
              uint16_t(geometry.numberedSquare[22] * 256 + geometry.numberedSquare[18]));
    EXPECT_EQ(bookEntryToMove(3228), uint16_t(12 * 256 + 21));
    EXPECT_EQ(bookEntryToMove(0), 0);
}

TEST(BookMove, OpeningMoveFollowsTheDraws) {
    struct Case {
        std::vector<int> parities;
        int16_t expected;
    };
    const Case cases[] = {
        {{1}, 1115},        // line 1 on the first odd draw
        {{0, 1}, 914},      // line 2
        {{0, 0, 1}, 1116},  // line 3
        {{0, 0, 0, 1}, 1115},
    };
    for (const Case& c : cases) {
        standardGame("");
        EXPECT_EQ(bookWith(c.parities), c.expected) << c.parities.size();
    }
}

TEST(BookMove, LastFittingLineWinsWhenEveryDrawIsEven) {
    // After 11-15 the fitting lines are 1, 4, 5, 6, 7, 8, 9, 10 and 11.
    const int16_t offers[] = {2218, 2419, 2319, 2217, 2217, 2218, 2218, 2218, 2218};
    for (int odd = 0; odd < 9; ++odd) {
        standardGame("11-15");
        std::vector<int> parities(odd, 0);
        parities.push_back(1);
        EXPECT_EQ(bookWith(parities), offers[odd]) << "line choice " << odd;
    }
    standardGame("11-15");
    EXPECT_EQ(bookWith(std::vector<int>(9, 0)), 2218);  // line 11, whatever its own draw gave
}

TEST(BookMove, FitsAfterJumpsAndOnlyLinesThatGoOn) {
    standardGame("11-15 22-18 15-22 25-18");
    const int16_t offers[] = {811, 913, 1216, 1216};  // lines 8 to 11
    for (int odd = 0; odd < 4; ++odd) {
        standardGame("11-15 22-18 15-22 25-18");
        std::vector<int> parities(odd, 0);
        parities.push_back(1);
        EXPECT_EQ(bookWith(parities), offers[odd]);
    }
    // Line 1 has run out after 11-15 22-18: the first draw already picks line 8's 15-22.
    standardGame("11-15 22-18");
    EXPECT_EQ(bookWith({1}), 1522);
}

TEST(BookMove, NothingOffBookOrOffTheStandardGame) {
    standardGame("11-15 21-17");
    EXPECT_EQ(bookMove(rules::gamePosition.gameRecord, rules::gameRandom), 0);
    struct Case {
        int16_t width, height, corner, men, variant;
    };
    const Case others[] = {{10, 10, 0, 12, Normal},
                           {8, 8, 1, 12, Normal},
                           {8, 8, 0, 11, Normal},
                           {8, 8, 0, 12, Kamikazi},
                           {8, 8, 0, 12, KingRace}};
    for (const Case& c : others) {
        enginetest::freshState();
        settings.width = c.width;
        settings.height = c.height;
        settings.cornerShape = c.corner;
        settings.menPerSide = c.men;
        settings.variant = c.variant;
        setUpGame(gamePosition);
        EXPECT_EQ(bookMove(rules::gamePosition.gameRecord, rules::gameRandom), 0)
            << c.width << "x" << c.height;
        RandomModel fresh;
        EXPECT_EQ(rules::nextRandom(), fresh.next()) << "the book drew from the random source";
    }
}
