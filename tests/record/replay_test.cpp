// Replaying records with the game's rules, and the set-up their tags name.
#include "record/replay.h"

#include <gtest/gtest.h>

#include <string>

#include "record/fen.h"
#include "record/game_setup.h"
#include "record/pdn_reader.h"
#include "rules/board.h"
#include "rules/game_moves.h"

namespace {

using namespace rules;

// Returns an empty string on success and otherwise the error text, so one comparison checks both
// outcome and wording. The final position goes to fen on success alone, and the shared
// gamePosition stays as the replay left it, which lets callers read its record count afterwards.
std::string replayed(const std::string& text, std::string& fen) {
    // The board, the lists and the settings are globals shared between tests, so a 10 by 10 case
    // must not leak into the next one.
    resetRulesState();
    const auto games = record::readPdn(text);
    // Also guards games[0] below against text that holds no game.
    if (games.size() != 1) return "not one game";
    record::GameSetup setup;
    std::string error;
    if (!record::replayGame(rules::gamePosition, rules::gameLists, games[0], setup, error)) return error;
    fen = record::boardToFen(rules::gamePosition);
    return "";
}

}  // namespace

TEST(Replay, PlaysTheGameAndEndsWithTheOtherSideToMove) {
    std::string fen;
    EXPECT_EQ(replayed("1. 11-15 22-18 2. 15x22 25x18 *", fen), "");
    // Black's man from 11 is taken on 22 and White's from 22 is taken on 18, which leaves eleven a
    // side, with 25's man now on 18.
    EXPECT_EQ(fen, "B:W18,21,23,24,26-32:B1-10,12");
    EXPECT_EQ(gamePosition.gameRecord.count, 4);
    // A multiple capture is one move, each jump a record entry.
    EXPECT_EQ(replayed("[FEN \"W:W27:B23,14\"]\n1... 27x18x9 *", fen), "");
    // The jumps take 23 and 14, Black's last men, so the list after the final B is empty though
    // Black is still the side to move.
    EXPECT_EQ(fen, "B:W9:B");
    EXPECT_EQ(gamePosition.gameRecord.count, 2);
    // Written by its ends only, the capture's jumps are found on the board.
    EXPECT_EQ(replayed("[FEN \"W:W27:B23,14\"]\n1... 27x9 *", fen), "");
    EXPECT_EQ(fen, "B:W9:B");
    // Two entries again: the stop on 18 is recorded even though the text leaves it out.
    EXPECT_EQ(gamePosition.gameRecord.count, 2);
}

TEST(Replay, RefusesWhatTheRulesDoNotAllowAndSaysWhere) {
    struct Case {
        const char* pdn;
        const char* error;
    } cases[] = {
        {"1. 11-15 22-18 2. 9-13 *",
         "move 2. 9-13 at line 1, column 19: not a legal move for Black (a capture is due)"},
        {"1. 11-18 *", "move 1. 11-18 at line 1, column 4: not a legal move for Black"},
        {"1. 22-18 *", "move 1. 22-18 at line 1, column 4: not a legal move for Black"},
        {"1. 11-15 22-18 2. 15x22 24-19 *",
         "move 2... 24-19 at line 1, column 25: not a legal move for White (a capture is due)"},
        {"[FEN \"W:W27:B23,14\"]\n1... 27x18 *",
         "move 1... 27x18 at line 2, column 6: the capture must go on"},
        {"1. 11-15 22-99 *",
         "move 1... 22-99 at line 1, column 10: there is no square 99 on this board (1 to 32)"},
        {"[GameType \"20\"]\n1. 32-28 *",
         "line 1: GameType \"20\" is not a game we play (21, or 21,B,W,H,N,C for a board W wide and H high)"},
        {"[GameType \"21,W,8,8,N,0\"]\n*",
         "line 1: GameType \"21,W,8,8,N,0\" is not a game we play (21, or "
         "21,B,W,H,N,C for a board W wide and H high)"},
        {"[FEN \"B:W33:B1\"]\n*", "line 1: FEN 'B:W33:B1': square 33 is not on this board (1 to 32)"},
        // More than the computer's tables hold, on a board that has the room.
        {"[GameType \"21,B,10,10,N,0\"]\n[FEN \"B:W16-50:BK1\"]\n*",
         "line 1: FEN 'B:W16-50:BK1': more than 32 pieces of one colour"},
        {"1. 11x15 *",
         "move 1. 11x15 at line 1, column 4: 11x15 is a step, not a capture: it is written with '-'"},
        {"[Variant \"Losing\"]\n*", "line 1: Variant \"Losing\" is not Normal, Kamikazi or KingRace"},
        {"[Men \"17\"]\n*", "line 1: Men \"17\" is not 1 to 16 on this board"},
        {"[SetUp \"1\"]\n*", "line 1: SetUp \"1\" needs a FEN tag"},
        // A king with two ways round to the same square.
        {"[FEN \"W:WK7:B10,11,18,19\"]\n1... 7x23 *",
         "move 1... 7x23 at line 2, column 6: more than one capture goes there: give every square it lands "
         "on"},
    };
    for (const Case& c : cases) {
        std::string fen;
        EXPECT_EQ(replayed(c.pdn, fen), c.error) << c.pdn;
    }
}

TEST(Replay, AGameLongerThanTheRecordIsRefusedAtTheMoveThatOverflows) {
    // Kings shuffling: 1000 moves each way is 2000 steps, over the record's 1997.
    std::string pdn = "[FEN \"B:WK32:BK1\"]\n";
    // Even rounds step out and odd rounds step back, so both kings are home after two rounds and
    // each step stays legal.
    for (int i = 0; i < 1000; ++i) pdn += i % 2 == 0 ? "1-5 32-27 " : "5-1 27-32 ";
    std::string fen;
    // Step 1998 is the first that does not fit: White's half of move 999, in round i = 998, which
    // is even and so plays 32-27. The text has no move numbers, so the 999 is counted by the
    // replay. Searching backwards from position 0 makes this a prefix test.
    EXPECT_EQ(replayed(pdn + "*", fen).rfind("move 999... 32-27", 0), 0u);
    EXPECT_NE(replayed(pdn + "*", fen).find("longer than the 1997 steps a game record holds"),
              std::string::npos);
}

TEST(GameSetup, OtherBoardsRoundTripThroughTheirTags) {
    record::GameSetup setup;
    setup.width = 10;
    setup.height = 7;
    setup.cornerShape = 1;
    setup.menPerSide = 9;
    setup.variant = Kamikazi;
    setup.fen = "W:W30:B1";
    record::PdnGame game;
    game.tags = record::setupTags(setup);
    // Starts as the standard game, so a value the tags fail to carry shows up as a difference
    // below.
    record::GameSetup back;
    std::string error;
    ASSERT_TRUE(record::setupFromTags(game, back, error)) << error;
    // Width, height and corner shape travel in this one tag; the men, the variant and the position
    // need tags of their own.
    EXPECT_EQ(*game.tag("GameType"), "21,B,10,7,N,1");
    EXPECT_EQ(back.width, 10);
    EXPECT_EQ(back.height, 7);
    EXPECT_EQ(back.cornerShape, 1);
    EXPECT_EQ(back.menPerSide, 9);
    EXPECT_EQ(back.variant, Kamikazi);
    EXPECT_EQ(back.fen, "W:W30:B1");
    // The standard game is plain English checkers PDN.
    game.tags = record::setupTags(record::GameSetup{});
    // Standard values are left out: no Men, Variant or FEN tag is written.
    ASSERT_EQ(game.tags.size(), 1u);
    EXPECT_EQ(*game.tag("GameType"), "21");
}
