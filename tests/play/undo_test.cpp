// Undo and replay with the screen: redraws, the failure tones, the per-game state.
#include <gtest/gtest.h>

#include "host/headless/session.h"
#include "play_fixture.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/per_game.h"
#include "rules/rules_fixture.h"
#include "screen/draw.h"
#include "screen/input.h"
#include "screen/video.h"

using namespace rules_test;

namespace {

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        playtest::freshState();
        setUpGame(gamePosition);
    }
    void run(const std::function<void()>& piece) { session.run(piece); }
    host::Session session{false};  // run on through waits: nothing here reads input
};

}  // namespace

TEST_F(UndoTest, EmptyRecordDoesNothing) {
    const BoardAndSide start = position();
    run([] { undoMove(gamePosition, gameLists); });
    EXPECT_EQ(position(), start);
    EXPECT_EQ(session.tones().size(), 0u);
    // Nothing drawn: the screen is still the blank text screen.
    EXPECT_EQ(session.text().find_first_not_of(" \n"), std::string::npos);
}

TEST_F(UndoTest, FirstMoveAndReplyOneAtATime) {
    const BoardAndSide start = position();
    ASSERT_EQ(makeMove(gamePosition, gameLists, 63, 52, 0), 0);  // 11-15
    gamePosition.sideToMove = WHITE;
    const BoardAndSide afterFirst = position();
    ASSERT_EQ(makeMove(gamePosition, gameLists, 32, 41, 0), 0);  // 24-20, the reply
    gamePosition.sideToMove = BLACK;
    screen::playOptions.autoPlay = 1;
    perGameState.computerSeconds = 12;
    perGameState.computerMoveCount = 2;
    run([] { undoMove(gamePosition, gameLists); });
    EXPECT_EQ(position(), afterFirst);  // the reply's side, White, to move again
    EXPECT_EQ(gamePosition.gameRecord.count, 1);
    EXPECT_EQ(screen::playOptions.autoPlay, 0);
    EXPECT_EQ(perGameState.computerSeconds, 0);
    EXPECT_EQ(perGameState.computerMoveCount, 0);
    run([] { undoMove(gamePosition, gameLists); });
    EXPECT_EQ(position(), start);
    EXPECT_EQ(gamePosition.gameRecord.count, 0);
}

TEST_F(UndoTest, LastJumpOfAMultipleCapture) {
    playLine(DOUBLE_JUMP_LINE);
    run([] { undoMove(gamePosition, gameLists); });
    // The first jump stands; Black is to move although White's man could jump on.
    EXPECT_EQ(gamePosition.sideToMove, BLACK);
    EXPECT_EQ(gamePosition.board[geometry.numberedSquare[14]], WHITE_MAN);
    EXPECT_EQ(gamePosition.board[geometry.numberedSquare[18]], EMPTY);
    EXPECT_EQ(gamePosition.board[geometry.numberedSquare[9]], BLACK_MAN);
    EXPECT_EQ(gamePosition.gameRecord.count, 6);
}

TEST_F(UndoTest, UndoRedrawsTheBoard) {
    screen::videoState.videoType = screen::EGA;
    ASSERT_EQ(makeMove(gamePosition, gameLists, 63, 52, 0), 0);
    run([] {
        screen::prepareSprites(0);
        screen::initGraphics();
        undoMove(gamePosition, gameLists);
    });
    EXPECT_EQ(session.mode(), 16);
    // Board squares drawn: the picture is no longer all one colour.
    const int first = session.pixel(20, 20);
    bool varied = false;
    for (int y = 0; y < 300 && !varied; y += 7)
        for (int x = 0; x < 400 && !varied; x += 5) varied = session.pixel(x, y) != first;
    EXPECT_TRUE(varied);
}

TEST_F(UndoTest, UndoAfterTheRecordLimit) {
    settings.width = settings.height = 10;
    settings.menPerSide = 1;
    setUpGame(gamePosition);
    ASSERT_TRUE(playQuietMoves(1996));
    const BoardAndSide after1996 = position();
    ASSERT_TRUE(playQuietMoves(2));
    ASSERT_EQ(gamePosition.gameRecord.count, 1997);
    run([] { undoMove(gamePosition, gameLists); });
    EXPECT_EQ(position(), after1996);
    EXPECT_EQ(gamePosition.gameRecord.count, 1996);
}

TEST_F(UndoTest, IllegalRecordStopsTheReplay) {
    ASSERT_EQ(makeMove(gamePosition, gameLists, 63, 52, 0), 0);  // 11-15
    gamePosition.sideToMove = WHITE;
    const BoardAndSide afterFirst = position();
    // Entry 2 takes Black's man back where it came from.
    gamePosition.gameRecord.moves[2] = uint16_t(52 * 256 + 63);
    gamePosition.gameRecord.moves[3] = uint16_t(32 * 256 + 43);
    gamePosition.gameRecord.count = 3;
    run([] { replayRecord(gamePosition, gameLists); });
    EXPECT_EQ(gamePosition.gameRecord.count, 1);
    EXPECT_EQ(position().cells, afterFirst.cells);
    EXPECT_EQ(gamePosition.sideToMove, BLACK);  // the side of the piece named by the bad entry
    EXPECT_GT(session.tones().size(), 0u);
    // An entry naming an empty square keeps a real side to move.
    gamePosition.gameRecord.moves[2] = uint16_t(47 * 256 + 36);
    gamePosition.gameRecord.count = 2;
    run([] { replayRecord(gamePosition, gameLists); });
    EXPECT_EQ(gamePosition.gameRecord.count, 1);
    EXPECT_EQ(gamePosition.sideToMove, WHITE);
}

TEST_F(UndoTest, AnimatedMovePlaysItsNotes) {
    screen::videoState.videoType = screen::EGA;
    int16_t made = -1;
    run([&] {
        screen::prepareSprites(0);
        screen::initGraphics();
        screen::redrawBoard();
        made = makeMove(gamePosition, gameLists, 63, 52, 1);
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(session.tones().size(), 6u);
}
