// Reading PDN: what other programs write is read, and every bad input gives one line
// with its place while the games around it survive.
#include "record/pdn_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "record/pdn_writer.h"

using record::PdnGame;
using record::readPdn;

TEST(PdnReader, ReadsStandardMovetextWithEverythingOtherProgramsPutInIt) {
    const auto games = readPdn(
        "[Event \"A \\\"quoted\\\" name\"]\n[Site \"somewhere\"]\n\n"
        "1. 11-15 {book} 23-19 $1 2. 8-11! (2. 9-14 22-17 (2... 5-9)) 22-17?! ; aside\n"
        "3.9-13 17x10 4... 6x15 1-0\n");
    ASSERT_EQ(games.size(), 1u);
    const PdnGame& g = games[0];
    EXPECT_EQ(g.error, "");
    EXPECT_EQ(*g.tag("Event"), "A \"quoted\" name");
    EXPECT_EQ(*g.tag("Site"), "somewhere");  // a tag we do not know is kept
    ASSERT_EQ(g.moves.size(), 7u);
    EXPECT_EQ(g.moves[0].text, "11-15");
    EXPECT_EQ(g.moves[0].comment, "book");
    EXPECT_EQ(g.moves[1].nags, "$1");
    EXPECT_EQ(g.moves[2].nags, "!");
    EXPECT_EQ(g.moves[2].variations, (std::vector<std::string>{"(2. 9-14 22-17 (2... 5-9))"}));
    EXPECT_EQ(g.moves[3].nags, "?!");
    EXPECT_EQ(g.moves[4].text, "9-13");
    EXPECT_EQ(g.moves[5].squares, (std::vector<int>{17, 10}));
    EXPECT_EQ(g.result, "1-0");
}

TEST(PdnReader, WrittenBackTheAnnotationsStayAndAMarkedMoveKeepsItsOwnAsANag) {
    auto games = readPdn("1. 11-15 $3 {a} {b} (1. 9-13 {c}) 23-19!? 2. 8-11? *\n");
    ASSERT_EQ(games.size(), 1u);
    std::vector<record::PdnMove>& moves = games[0].moves;
    moves[1].text += "?";  // a program's mark beside the file's suffix
    moves[2].addedComment = "seen";
    EXPECT_EQ(record::writePdn(games[0]),
              "\n1. 11-15 $3 {a b} (1. 9-13 {c}) 23-19? $5 2. 8-11? {seen} *\n\n");
}

TEST(PdnReader, SeveralGamesWithAndWithoutResultsOrTags) {
    const auto games = readPdn(
        "[Event \"one\"]\n1. 11-15 *\n[Event \"two\"]\n1. 9-13 24x15x8\n"
        "[Event \"three\"]\n\n1. 10-14 1/2-1/2\n1. 12-16 0-1\n");
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(games[0].result, "*");
    EXPECT_EQ(games[1].result, "");  // ended by the next game's tags
    EXPECT_EQ(games[1].moves[1].squares, (std::vector<int>{24, 15, 8}));
    EXPECT_EQ(games[2].result, "1/2-1/2");
    EXPECT_EQ(games[3].tags.size(), 0u);
    EXPECT_EQ(games[3].number, 4);
    for (const PdnGame& g : games) EXPECT_EQ(g.error, "") << g.number;
}

TEST(PdnReader, BadInputNamesThePlaceAndSparesTheOtherGames) {
    struct Case {
        const char* bad;
        const char* error;
    } cases[] = {
        {"[Event \"x\"]\n[Event \"y\"]\n1. 11-15 *\n", "line 2, column 1: the tag [Event] is given twice"},
        {"[Event \"x\n", "line 1, column 1: the value of the tag [Event] does not end on its line"},
        {"1. 11-15 {never closed\n", "line 1, column 10: a comment opened here never ends"},
        {"1. 11-15 (22-18\n", "line 1, column 10: a variation opened here never ends"},
        {"1. 11-15 22_18 *\n", "line 1, column 10: '22' is not a move like 11-15 or 15x22x29"},
        {"1. 11-15 c3-d4 *\n", "line 1, column 10: 'c' is not a move, a move number or a result"},
        {"1. 11-15 \x01\x02\xff *\n", "line 1, column 10: binary data (byte 0x01)"},
        {"1. 11-15x22 *\n", "line 1, column 4: '11-15x22' is not a move like 11-15 or 15x22x29"},
        {"1. 1111-15 *\n", "line 1, column 4: '1111-15' is not a move like 11-15 or 15x22x29"},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string("[Event \"before\"]\n1. 11-15 *\n\n") + c.bad + "\n[Event \"after\"]\n1. 9-13 *\n";
        const auto games = readPdn(text);
        ASSERT_GE(games.size(), 3u) << c.bad;
        EXPECT_EQ(games.front().error, "");
        EXPECT_EQ(*games.front().tag("Event"), "before");
        // Lines count from the start of the file: the bad game starts on line 4.
        std::string expected = c.error;
        expected.replace(5, expected.find(',') - 5, std::to_string(std::stoi(expected.substr(5)) + 3));
        EXPECT_EQ(games[1].error, expected) << c.bad;
        EXPECT_EQ(games.back().error, "") << c.bad;
        EXPECT_EQ(*games.back().tag("Event"), "after") << c.bad;
    }
}

TEST(PdnReader, TruncatedAndHugeInputEndsCleanly) {
    // Cut anywhere, a game still reads or fails with a message, never more.
    const std::string whole =
        "[Event \"e\"]\n[Black \"b\"]\n\n1. 11-15 {c} 23-19 2. 8-11 (2. 9-14) 22-17 1-0\n";
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        for (const PdnGame& g : readPdn(whole.substr(0, cut))) EXPECT_LE(g.moves.size(), 4u);
    }
    std::string many = "[Event \"long\"]\n";
    for (size_t i = 0; i <= record::MAX_MOVES_PER_GAME; ++i) many += "23-19 ";
    const auto games = readPdn(many + "*\n[Event \"next\"]\n1. 11-15 *\n");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_NE(games[0].error.find("more than 5000 moves in one game"), std::string::npos);
    EXPECT_EQ(games[1].error, "");
}

TEST(PdnReader, AByteOrderMarkIsSkippedAndAPartOfOneIsNot) {
    auto games = readPdn("\xEF\xBB\xBF[Event \"a\"]\n1. 11-15 *\n\n[Event \"b\"]\n1. 9-13 *\n");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].error, "");
    EXPECT_EQ(*games[0].tag("Event"), "a");
    EXPECT_EQ(games[0].moves[0].column, 4);  // the mark takes no column
    games = readPdn("\xEF\xBB[Event \"a\"]\n1. 11-15 *\n");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].error, "line 1, column 1: binary data (byte 0xEF)");
}

TEST(PdnReader, EndlessJunkAndHugeTagListsEnd) {
    // After a game that cannot be read, the next one is looked for only so far.
    std::string junk = "\x01";
    junk += std::string(record::MAX_SKIPPED_BYTES + 1000, 'z') + "\n[Event \"late\"]\n1. 11-15 *\n";
    auto games = readPdn(junk);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].error,
              "line 1, column 1: binary data (byte 0x01); no game starts in the 16 MiB after it, so the rest "
              "is not "
              "read");
    // Blank lines count toward the game they come before; the one after them still reads.
    games = readPdn(std::string(record::MAX_GAME_BYTES + 10, '\n') + "[Event \"x\"]\n*\n");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_NE(games[0].error.find("the game is longer than 4 MiB"), std::string::npos) << games[0].error;
    EXPECT_EQ(games[1].error, "");
    // A tag list as long as a game may be, read once (each new name checked against a set).
    std::string tags;
    for (int i = 0; i < 200000; ++i) tags += "[T" + std::to_string(i) + " \"\"]\n";
    games = readPdn(tags + "[T7 \"again\"]\n*\n");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_NE(games[0].error.find("the tag [T7] is given twice"), std::string::npos) << games[0].error;
    EXPECT_EQ(games[0].tags.size(), 200000u);
}
