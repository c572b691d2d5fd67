// The game on the board written as PDN reads back to the same position and side to move.
#include "record/live_game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "record/fen.h"
#include "record/game_setup.h"
#include "record/pdn_reader.h"
#include "record/pdn_writer.h"
#include "record/replay.h"
#include "rules/board.h"
#include "rules/game_moves.h"

namespace {

using namespace rules;

void start(int16_t width, int16_t height, int16_t variant, const std::string& moves) {
    resetRulesState();
    settings.width = width;
    settings.height = height;
    settings.variant = variant;
    defaultMen();
    setUpGame(gamePosition);
    for (const record::PdnGame& g : record::readPdn(moves)) {
        for (const record::PdnMove& m : g.moves) {
            std::string error;
            ASSERT_TRUE(record::playMove(rules::gamePosition, rules::gameLists, m, error))
                << m.text << ": " << error;
        }
    }
}

// Writes the game on the board and reads it back on fresh tables.
std::string roundTrip(std::string& fen) {
    record::Author sides[2];
    const std::vector<record::Author> authors(MAX_RECORDED_MOVES + 1, record::Author::Unknown);
    int16_t cells[BOARD_CELLS];
    std::memcpy(cells, gamePosition.board, sizeof gamePosition.board);
    const int16_t side = gamePosition.sideToMove, count = gamePosition.gameRecord.count;
    const std::string text = record::writePdn(record::liveGame(rules::gamePosition, authors, sides));
    // The writer leaves the game exactly as it was.
    EXPECT_EQ(std::memcmp(cells, gamePosition.board, sizeof gamePosition.board), 0);
    EXPECT_EQ(side, gamePosition.sideToMove);
    EXPECT_EQ(count, gamePosition.gameRecord.count);
    fen = record::boardToFen(rules::gamePosition);
    const auto games = record::readPdn(text);
    EXPECT_EQ(games.size(), 1u);
    record::GameSetup setup;
    std::string error;
    EXPECT_TRUE(record::replayGame(rules::gamePosition, rules::gameLists, games[0], setup, error))
        << error << "\n"
        << text;
    return text;
}

}  // namespace

TEST(LiveGame, RegularGamesRoundTripWithTheirMoves) {
    start(8, 8, Normal, "11-15 22-18 15x22 25x18");
    std::string fen;
    const std::string text = roundTrip(fen);
    EXPECT_NE(text.find("1. 11-15 22-18 2. 15x22 25x18 *"), std::string::npos) << text;
    EXPECT_EQ(record::boardToFen(rules::gamePosition), fen);

    start(10, 10, Kamikazi, "17-21 33-28 21-26");
    const std::string big = roundTrip(fen);
    EXPECT_NE(big.find("[GameType \"21,B,10,10,N,0\"]"), std::string::npos);
    EXPECT_NE(big.find("[Variant \"Kamikazi\"]"), std::string::npos);
    EXPECT_EQ(record::boardToFen(rules::gamePosition), fen);
    EXPECT_EQ(gamePosition.sideToMove, WHITE);
}

TEST(LiveGame, ACaptureStoppedHalfWayStartsTheRecordAgainFromThatPosition) {
    // Undo of the last jump of a double capture leaves the first jump made and the other
    // side to move: PDN has no move for that, so the record goes on from the position
    // there, the moves before it in a comment.
    for (const bool playOn : {false, true}) {
        start(8, 8, Normal, "");
        record::GameSetup setup;
        setup.fen = "W:W27,32:B23,14,1";
        std::string error;
        ASSERT_TRUE(record::startFrom(rules::gamePosition, setup, error)) << error;
        ASSERT_EQ(
            makeMove(gamePosition, gameLists, geometry.numberedSquare[27], geometry.numberedSquare[18], 0),
            0);
        gamePosition.sideToMove = BLACK;
        if (playOn) {
            ASSERT_EQ(makeMove(gamePosition, gameLists, geometry.numberedSquare[14],
                               geometry.numberedSquare[23], 0),
                      0);
            gamePosition.sideToMove = WHITE;
        }
        std::string fen;
        const std::string text = roundTrip(fen);
        EXPECT_NE(text.find("[FEN \"B:W18,32:B1,14\"]\n\n{earlier moves: 27x18}"), std::string::npos) << text;
        if (playOn) {
            EXPECT_NE(text.find("{earlier moves: 27x18} 1. 14x23 *"), std::string::npos) << text;
        }
        EXPECT_EQ(record::boardToFen(rules::gamePosition), fen);
    }
}

TEST(LiveGame, UndoInAGameFromAPositionGoesBackToThatPosition) {
    resetRulesState();
    record::GameSetup setup;
    setup.fen = "W:W32:B1";
    std::string error;
    ASSERT_TRUE(record::startFrom(rules::gamePosition, setup, error)) << error;
    const std::string first = record::boardToFen(rules::gamePosition);
    record::PdnMove m;
    m.squares = {32, 28};
    ASSERT_TRUE(record::playMove(rules::gamePosition, rules::gameLists, m, error)) << error;
    undoMove(gamePosition, gameLists);
    EXPECT_EQ(record::boardToFen(rules::gamePosition), first);
}
