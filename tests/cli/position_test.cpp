// The position options and the FEN parser, in process.
#include "cli/position.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/position.h"

namespace {

using namespace rules;

// Takes the arguments by value, so whatever setUpPosition removes from the list is lost to the
// caller. The reset comes first because settings, geometry and gamePosition are globals that would
// otherwise carry one case's board into the next.
bool setUp(std::vector<std::string> args, std::string& error) {
    resetRulesState();
    return cli::setUpPosition(args, error);
}

}  // namespace

TEST(Position, Defaults) {
    std::string error;
    ASSERT_TRUE(setUp({}, error)) << error;
    EXPECT_EQ(settings.width, 8);
    EXPECT_EQ(settings.menPerSide, 12);
    EXPECT_EQ(settings.standardBoard, 1);
    EXPECT_EQ(cli::boardToFen(), "B:W21-32:B1-12");
}

TEST(Position, OptionsSetTheGameUp) {
    std::string error;
    std::vector<std::string> args = {"5", "--board", "10x6", "--keep", "--corner=1", "--variant", "kingrace"};
    // Calls setUpPosition directly instead of through setUp, since the test has to see which
    // arguments are left in its own vector.
    resetRulesState();
    ASSERT_TRUE(cli::setUpPosition(args, error)) << error;
    EXPECT_EQ(settings.width, 10);
    EXPECT_EQ(settings.height, 6);
    EXPECT_EQ(settings.cornerShape, 1);
    EXPECT_EQ(settings.variant, KingRace);
    EXPECT_EQ(settings.menPerSide, 10);                          // the board's default
    EXPECT_EQ(args, (std::vector<std::string>{"5", "--keep"}));  // the rest is the caller's
    // A 4x4 board has 8 playable squares, so 4 men a side fill it completely: 1-4 for Black, 5-8
    // for White, with none empty between.
    ASSERT_TRUE(setUp({"--board", "4x4", "--men", "4"}, error)) << error;
    EXPECT_EQ(cli::boardToFen(), "B:W5-8:B1-4");
}

// The canonical text puts White's list first, sorts each list by square number and drops spaces
// and the closing full stop. Three neighbours of one kind become a range with a single K
// (K19,K20,K21 gives K19-21), while a pair such as 21,22 stays a list. A K covers only its own
// item: in BK2,3-10 just square 2 holds a king.
TEST(Position, FenRoundTrips) {
    struct Case {
        std::vector<std::string> options;
        const char* fen;
        const char* canonical;
    } cases[] = {
        {{}, "B:W21-32:B1-12", "B:W21-32:B1-12"},
        {{}, "W:W21,22,K30:B1-3,K12", "W:W21,22,K30:B1-3,K12"},
        {{}, "B:W18,K19,K20,K21:B14", "B:W18,K19-21:B14"},
        {{}, "W:B5,6:W", "W:W:B5,6"},
        {{}, " B:W 1 , 2 :B32. ", "B:W1,2:B32"},
        {{}, "W:W:B", "W:W:B"},
        {{"--board", "10x10"}, "B:W50,K49,1:BK2,3-10", "B:W1,K49,50:BK2,3-10"},
        {{"--board", "5x7", "--corner", "1"}, "W:W17,18:B1", "W:W17,18:B1"},
    };
    for (const auto& c : cases) {
        std::string error;
        ASSERT_TRUE(setUp(c.options, error)) << error;
        ASSERT_TRUE(cli::applyFen(c.fen, error)) << c.fen << ": " << error;
        EXPECT_EQ(cli::boardToFen(), c.canonical) << c.fen;
        // Copies every cell from index 0 up to and including lastSquare, hence the + 1, so a stray
        // change outside the numbered squares would show as well.
        const std::vector<int16_t> cells(gamePosition.board, gamePosition.board + geometry.lastSquare + 1);
        const int16_t side = gamePosition.sideToMove;
        // Reading the program's own output back must change nothing. Comparing cells and side as
        // well as text catches a loss that the writer and the parser might share.
        ASSERT_TRUE(cli::applyFen(cli::boardToFen(), error)) << error;
        EXPECT_EQ(std::vector<int16_t>(gamePosition.board, gamePosition.board + geometry.lastSquare + 1),
                  cells);
        EXPECT_EQ(gamePosition.sideToMove, side);
    }
    // On the standard board the numbers are the usual ones: 1 bottom right, 32 top left.
    std::string error;
    ASSERT_TRUE(setUp({"--fen", "W:WK32:B1"}, error)) << error;
    EXPECT_EQ(gamePosition.board[squareAt(2, 1)], WHITE_KING);
    EXPECT_EQ(gamePosition.board[squareAt(7, 8)], BLACK_MAN);
    EXPECT_EQ(gamePosition.board[squareAt(7, 6)], EMPTY);  // the set-up's men are gone
    EXPECT_EQ(gamePosition.sideToMove, WHITE);
}

// Each case pins down which message wins. 11x8 has the right form and gets the range message,
// while -8x8 and 99999x8 are refused as not WxH at all. The limit on men is half the playable
// squares: 4x5 has 10, so 1 to 5. B:W1-32:B1-32 also repeats squares, but its 64 pieces on 32
// squares must be what is reported.
TEST(Position, Refusals) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--board", "11x8"}, "4 to 10"},
        {{"--board", "3x8"}, "4 to 10"},
        {{"--board", "8"}, "WxH"},
        {{"--board", "8x"}, "WxH"},
        {{"--board", "x8"}, "WxH"},
        {{"--board", "-8x8"}, "WxH"},
        {{"--board", "99999x8"}, "WxH"},
        {{"--corner", "2"}, "0 or 1"},
        {{"--men", "0"}, "1 to 16"},
        {{"--men", "17"}, "1 to 16"},
        {{"--board", "4x5", "--men", "6"}, "1 to 5"},
        {{"--men", "1e3"}, "1 to 16"},
        {{"--variant", "giveaway"}, "normal, kamikazi or kingrace"},
        {{"--board"}, "needs a value"},
        {{"--fen"}, "needs a value"},
        {{"--men", "3", "--men", "4"}, "given twice"},
        {{"--fen", ""}, "not of the form"},
        {{"--fen", "B"}, "not of the form"},
        {{"--fen", "X:W1:B2"}, "not of the form"},
        {{"--fen", "B:W1:B2:W3"}, "not of the form"},
        {{"--fen", "B:W1:W2"}, "one W list and one B list"},
        {{"--fen", "B:W1:X2"}, "one W list and one B list"},
        {{"--fen", "B::B2"}, "one W list and one B list"},
        {{"--fen", "B:W1,,2:B3"}, "not a square number"},
        {{"--fen", "B:W1:BK"}, "not a square number"},
        {{"--fen", "B:Wx:B3"}, "not a square number"},
        {{"--fen", "B:W1-:B3"}, "not a square number"},
        {{"--fen", "B:W1-2-3:B4"}, "not a square number"},
        {{"--fen", "B:W+1:B3"}, "not a square number"},
        {{"--fen", "B:W123456789:B3"}, "not a square number"},
        {{"--fen", "B:W0:B3"}, "square 0 is not on this board"},
        {{"--fen", "B:W33:B3"}, "square 33 is not on this board"},
        {{"--fen", "B:W5-40:B3"}, "square 40 is not on this board"},
        {{"--fen", "B:W9-5:B3"}, "runs backwards"},
        {{"--fen", "B:W5,5:B3"}, "square 5 is given twice"},
        {{"--fen", "B:W5:BK5"}, "square 5 is given twice"},
        {{"--fen", "B:W1-32:B1-32"}, "more pieces than the board holds"},
        {{"--board", "4x4", "--fen", "B:W1:B9"}, "square 9 is not on this board"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(setUp(c.args, error)) << c.args.back();
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args.back() << " gave: " << error;
        // A refusal has to fit on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(Position, RandomTextIsParsedOrRefused) {
    // What the fuzzer does, in small: strings built from the notation's own characters.
    const std::string alphabet = "WBK:,-.0123456789 x";
    // The fixed seed makes every run try the same strings, so a failure can be repeated.
    std::mt19937 random(7);
    std::string error;
    ASSERT_TRUE(setUp({}, error));
    int accepted = 0;
    for (int n = 0; n < 20000; ++n) {
        // Odd rounds start with a valid opening, because random characters alone seldom get past
        // the side and the first list. The random part is 0 to 23 characters long.
        std::string fen = n % 2 ? "B:W" : "";
        const int length = int(random() % 24);
        for (int i = 0; i < length; ++i) fen += alphabet[random() % alphabet.size()];
        if (cli::applyFen(fen, error)) {
            ++accepted;
            // The input itself may be untidy, so it isn't compared with the output; what must hold
            // is that the written form reads back to itself.
            const std::string again = cli::boardToFen();
            ASSERT_TRUE(cli::applyFen(again, error)) << fen;
            ASSERT_EQ(cli::boardToFen(), again) << fen;
        } else {
            ASSERT_FALSE(error.empty()) << fen;
        }
    }
    // Without this, a parser that refused everything with a message would pass.
    EXPECT_GT(accepted, 0);
}
