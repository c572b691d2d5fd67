// The independent replay must agree with the program where the program is
// right, or its board check proves nothing.
#include "verify/record_oracle.h"

#include <gtest/gtest.h>

#include <random>

#include "rules/game_moves.h"
#include "rules/movegen.h"

namespace {

using namespace rules;
using rules::oracle::OracleBoard;
using rules::oracle::OracleSettings;

// Brings the program's global state to the board described by s. The order matters: the reset
// comes first so that it cannot undo the settings, and they must be in place before the game is
// set up from them.
void setUpFor(const OracleSettings& s) {
    resetRulesState();
    settings.width = s.width;
    settings.height = s.height;
    settings.menPerSide = s.menPerSide;
    settings.cornerShape = s.cornerShape;
    setUpGame(gamePosition);
}

TEST(RecordOracle, StartPositionMatchesSetUpOnEveryBoard) {
    // Guards against loops that run empty. Up to a quarter of all squares, half the playable ones,
    // is filled per side: 4 men on 4x4, 25 on 10x10, and 1180 combinations in all.
    int boards = 0;
    for (int16_t w = 4; w <= 10; ++w)
        for (int16_t h = 4; h <= 10; ++h)
            for (int16_t corner = 0; corner <= 1; ++corner)
                for (int16_t men = 1; men <= w * h / 4; ++men) {
                    const OracleSettings s{w, h, men, corner};
                    setUpFor(s);
                    OracleBoard start;
                    rules::oracle::startPosition(s, start);
                    ASSERT_EQ(start.lastSquare, geometry.lastSquare);
                    ASSERT_EQ(rules::oracle::compareWithProgram(rules::gamePosition.board, start), "")
                        << w << "x" << h << " corner " << corner << " men " << men;
                    ++boards;
                }
    EXPECT_GT(boards, 1000);
}

// Random legal play (captures, crownings and kings' moves included) on random boards:
// the replay of the record gives the program's board after every move.
TEST(RecordOracle, ReplayFollowsRandomGames) {
    // A fixed seed, so a failure comes back with the same game and ply numbers.
    std::mt19937 rng(7);
    int captures = 0, crowns = 0;
    for (int game = 0; game < 300; ++game) {
        const int16_t w = int16_t(4 + rng() % 7), h = int16_t(4 + rng() % 7);
        // Sizes run from 4 to 10, and men from 1 to a quarter of the squares, the same ranges as
        // in the test above.
        const OracleSettings s{w, h, int16_t(1 + rng() % (w * h / 4)), int16_t(rng() % 2)};
        setUpFor(s);
        for (int ply = 0; ply < 200; ++ply) {
            // Called for the legal moves it leaves in gameLists; its result is not used. An empty
            // list ends the game.
            findMove(gamePosition, gameLists, 0, -1);
            if (gameLists.moveList.count == 0) break;
            // The list is numbered from 1, so the index runs from 1 to count.
            const int i = 1 + int(rng() % unsigned(gameLists.moveList.count));
            const Square from = gameLists.moveList.origins[i],
                         to = Square(from + gameLists.moveList.offsets[i]);
            captures += gameLists.moveList.capturesOnly;
            ASSERT_EQ(makeMove(gamePosition, gameLists, from, to, 0), 0);
            crowns += gamePosition.justCrowned;
            OracleBoard replayed;
            std::string why;
            // Replays the whole record from the start after each ply, so a difference shows at the
            // move that caused it.
            ASSERT_TRUE(rules::oracle::replay(s, gamePosition.gameRecord.moves, gamePosition.gameRecord.count,
                                              replayed, why))
                << why;
            ASSERT_EQ(rules::oracle::compareWithProgram(rules::gamePosition.board, replayed), "")
                << "game " << game << " ply " << ply;
            // The two side values add up to 6, so the subtraction turns either into the other.
            gamePosition.sideToMove = int16_t(6 - gamePosition.sideToMove);
        }
    }
    // The agreement means little unless the games really reached captures and crownings.
    EXPECT_GT(captures, 100);
    EXPECT_GT(crowns, 50);
}

TEST(RecordOracle, RefusesEntriesThatAreNoMove) {
    const OracleSettings s{8, 8, 12, 0};
    setUpFor(s);
    struct Case {
        // The square left is in the high byte and the square reached in the low byte; a row is 10
        // squares. So 63 to 41 is two rows up and two columns left, a jump over 52, which is empty
        // at the start.
        uint16_t entry;
        const char* what;
    } cases[] = {
        {uint16_t(45 << 8 | 54), "from an empty square"},
        {uint16_t(61 << 8 | 72), "onto an occupied square"},
        {uint16_t(61 << 8 | 41), "two rows straight up"},
        {uint16_t(63 << 8 | 41), "a jump over an empty square"},
    };
    for (const Case& c : cases) {
        // Entries count from 1 and slot 0 is only a filler, which is why the message must name
        // entry 1.
        uint16_t moves[2] = {0, c.entry};
        OracleBoard out;
        std::string why;
        EXPECT_FALSE(rules::oracle::replay(s, moves, 1, out, why)) << c.what;
        EXPECT_NE(why.find("record entry 1"), std::string::npos) << c.what;
    }
}

TEST(RecordOracle, ReportsTheFirstSquareThatDiffers) {
    const OracleSettings s{6, 6, 3, 1};
    setUpFor(s);
    OracleBoard start;
    rules::oracle::startPosition(s, start);
    // Square 1 holds a black man at the start, so crowning it makes just one difference: 3 on the
    // board against 2 in the replay.
    gamePosition.board[geometry.numberedSquare[1]] = BLACK_KING;
    EXPECT_EQ(rules::oracle::compareWithProgram(rules::gamePosition.board, start),
              "square " + std::to_string(geometry.numberedSquare[1]) + " holds 3, the replay gives 2");
}

}  // namespace
