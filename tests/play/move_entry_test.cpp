// The user's move entry: refusals, direction keys, clicks and multiple captures.
#include "play/move_entry.h"

#include <cmath>
#include <vector>

#include "play/game.h"
#include "play/panel.h"
#include "play_fixture.h"
#include "rules/game_moves.h"

namespace playtest {
namespace {

using MoveEntryTest = PlayTest;
using rules::BLACK_KING;
using rules::BLACK_MAN;
using rules::WHITE_MAN;

void setCursor(int column, int row) {
    play::playState.cursorColumn = int16_t(column);
    play::playState.cursorRow = int16_t(row);
}

TEST_F(MoveEntryTest, RefusedSquaresGetTheirMessage) {
    struct Case {
        bool captureWaiting;
        int column, row;
        const char* message;
    };
    const Case cases[] = {
        {true, 7, 6, "YOU MUST JUMP!"},  // a man that could step, while another must capture
        {true, 4, 4, "YOU MUST JUMP!"},  // an unplayed square, while a capture is waiting
        {false, 4, 4, "BAD MOVE!"},      // an unplayed square
        {false, 4, 3, "BAD MOVE!"},      // a White man when Black is to move
        {false, 3, 8, "BAD MOVE!"},      // a blocked Black man
    };
    for (const Case& c : cases) {
        playtest::freshState();
        host::Session s(false);
        int16_t result = -1;
        s.run([&] {
            openGameScreen();
            if (c.captureWaiting) placePieces({{3, 6, BLACK_MAN}, {4, 5, WHITE_MAN}, {7, 6, BLACK_MAN}});
            screen::redrawBoard();
            setCursor(c.column, c.row);
            result = play::enterHumanMove();
        });
        EXPECT_EQ(result, 0) << c.message << " at " << c.column << ", " << c.row;
        EXPECT_EQ(panelRow(s, 21), c.message) << c.column << ", " << c.row;
        EXPECT_EQ(s.cellColour(60, 21), 12);
        EXPECT_EQ(rules::gamePosition.gameRecord.count, 0);
    }
}

TEST_F(MoveEntryTest, DirectionKeyMakesAStep) {
    host::Session s(false);
    int promptsSeen = 0, promptColour = -1;
    for (int i = 0; i < 30; ++i) {
        s.wait(10).call([&](host::Session& h) {
            if (panelRow(h, 20) == "Select Direction" && panelRow(h, 21) == "(Hit 1,3,7,9)") {
                ++promptsSeen;
                promptColour = h.cellColour(60, 20);
            }
        });
    }
    s.key("9");
    int16_t result = -1;
    s.run([&] {
        openGameScreen();
        setCursor(3, 6);
        play::showStatusPanel();  // as the game loop does before every command
        result = play::enterHumanMove();
    });
    EXPECT_EQ(result, 1);
    // The prompt blinks, and keeps the panel's colour while it does.
    EXPECT_GT(promptsSeen, 1);
    EXPECT_LT(promptsSeen, 30);
    EXPECT_EQ(promptColour, 14);
    EXPECT_EQ(rules::gamePosition.board[54], BLACK_MAN);
    EXPECT_EQ(rules::gamePosition.board[63], rules::EMPTY);
    EXPECT_EQ(panelRow(s, 21), "Move:11-15");
    EXPECT_EQ(rules::gamePosition.sideToMove, rules::BLACK);  // the loop switches sides, not the entry
    // While undecided the prompt sounded at the pitch of the cursor square.
    bool prompted = false;
    for (const host::Tone& t : s.tones())
        prompted |= std::abs(t.frequencyHz - speakerHz((3 + 6) * 50 + 100)) < 0.5;
    EXPECT_TRUE(prompted);
}

TEST_F(MoveEntryTest, KeysThatMatchNoMoveEndTheEntry) {
    struct Case {
        const char* key;
        const char* row21;
    };
    // Orthogonal directions never match; ESC and RETURN give up before any move is tried.
    const Case cases[] = {
        {"8", "Move:11-0"}, {"UP", "Move:11-0"}, {"M", "Move:11-0"}, {"ESC", ""}, {"RETURN", ""}};
    for (const Case& c : cases) {
        playtest::freshState();
        host::Session s(false);
        s.wait(200).key(c.key);
        int16_t result = -1;
        s.run([&] {
            openGameScreen();
            setCursor(3, 6);
            result = play::enterHumanMove();
        });
        EXPECT_EQ(result, 0) << c.key;
        EXPECT_EQ(panelRow(s, 21), c.row21) << c.key;
        EXPECT_EQ(rules::gamePosition.board[63], BLACK_MAN) << c.key;
        EXPECT_EQ(rules::gamePosition.gameRecord.count, 0) << c.key;
    }
}

TEST_F(MoveEntryTest, MultipleCaptureJumpByJump) {
    host::Session s(false);
    s.wait(400).key("7").wait(400).key("9");
    int16_t result = -1;
    s.run([&] {
        openGameScreen();
        placePieces(
            {{5, 8, BLACK_MAN}, {4, 7, WHITE_MAN}, {6, 7, WHITE_MAN}, {4, 5, WHITE_MAN}, {2, 5, WHITE_MAN}});
        screen::redrawBoard();
        setCursor(5, 8);
        result = play::enterHumanMove();
    });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(rules::gamePosition.gameRecord.count, 2);
    EXPECT_EQ(rules::gamePosition.gameRecord.moves[1], 85 << 8 | 63);
    EXPECT_EQ(rules::gamePosition.gameRecord.moves[2], 63 << 8 | 45);
    EXPECT_EQ(rules::gamePosition.board[45], BLACK_MAN);
    EXPECT_EQ(rules::gamePosition.board[74], rules::EMPTY);
    EXPECT_EQ(rules::gamePosition.board[54], rules::EMPTY);
    EXPECT_EQ(rules::gamePosition.board[52], WHITE_MAN);
    // A key names the captured piece's square, which the line shows before the jump.
    EXPECT_EQ(panelRow(s, 21), "Move:11-15");
    EXPECT_EQ(play::playState.cursorColumn, 5);
    EXPECT_EQ(play::playState.cursorRow, 8);
    // The prompt keeps the cursor square's pitch after the first jump too.
    const std::vector<host::Tone> tones = s.tones();
    const double prompt = speakerHz((5 + 8) * 50 + 100), firstJump = speakerHz(85 * 10 + 200);
    double firstJumpAt = -1, lastPromptAt = -1;
    for (const host::Tone& t : tones) {
        if (firstJumpAt < 0 && std::abs(t.frequencyHz - firstJump) < 0.5) firstJumpAt = t.startSeconds;
        if (std::abs(t.frequencyHz - prompt) < 0.5) lastPromptAt = t.startSeconds;
    }
    EXPECT_GT(firstJumpAt, 0);
    EXPECT_GT(lastPromptAt, firstJumpAt);
}

TEST_F(MoveEntryTest, EscDuringAMultipleCaptureKeepsTheJumpsMade) {
    host::Session s(false);
    s.wait(300).key("7").wait(300).key("ESC");
    int16_t result = -1;
    s.run([&] {
        openGameScreen();
        placePieces(
            {{5, 8, BLACK_MAN}, {4, 7, WHITE_MAN}, {6, 7, WHITE_MAN}, {4, 5, WHITE_MAN}, {2, 5, WHITE_MAN}});
        setCursor(5, 8);
        result = play::enterHumanMove();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(rules::gamePosition.gameRecord.count, 1);
    EXPECT_EQ(rules::gamePosition.board[63], BLACK_MAN);
    EXPECT_EQ(rules::gamePosition.sideToMove, rules::BLACK);
}

TEST_F(MoveEntryTest, EachJumpOfAMultipleCaptureTakesItsOwnClick) {
    host::Session s(false);
    int16_t jumpsWhileHeld = -1;
    // The first jump by a click on its landing square, then the button dragged on, still held,
    // over the second landing square: that is no second click.
    s.wait(200).mouse(cellPixelX(3), cellPixelY(6), "left").wait(300);
    s.mouse(cellPixelX(5), cellPixelY(4), "left").wait(500).call([&](host::Session&) {
        jumpsWhileHeld = rules::gamePosition.gameRecord.count;
    });
    s.mouse(cellPixelX(5), cellPixelY(4), "none").wait(200).mouse(cellPixelX(5), cellPixelY(4), "left");
    s.wait(200).mouse(0, 0, "none");
    int16_t result = -1;
    s.run([&] {
        openGameScreen();
        placePieces(
            {{5, 8, BLACK_MAN}, {4, 7, WHITE_MAN}, {6, 7, WHITE_MAN}, {4, 5, WHITE_MAN}, {2, 5, WHITE_MAN}});
        setCursor(5, 8);
        result = play::enterHumanMove();
    });
    EXPECT_EQ(jumpsWhileHeld, 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(rules::gamePosition.gameRecord.count, 2);
    EXPECT_EQ(rules::gamePosition.board[45], BLACK_MAN);
}

TEST_F(MoveEntryTest, SingleCaptureThatCrownsEndsTheMoveUnasked) {
    host::Session s(false);  // no keys at all: one legal move is taken at once
    int16_t result = -1;
    s.run([&] {
        openGameScreen();
        placePieces({{2, 3, BLACK_MAN}, {3, 2, WHITE_MAN}, {5, 2, WHITE_MAN}});
        setCursor(2, 3);
        result = play::enterHumanMove();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(rules::gamePosition.board[14], BLACK_KING);
    EXPECT_EQ(rules::gamePosition.board[25], WHITE_MAN);  // the new king may not jump on
    EXPECT_EQ(rules::gamePosition.gameRecord.count, 1);
    EXPECT_EQ(panelRow(s, 21), "Move:" + std::to_string(rules::geometry.squareNumber[32]) + "-" +
                                   std::to_string(rules::geometry.squareNumber[14]));
}

TEST_F(MoveEntryTest, ClicksChooseTheDestination) {
    struct Case {
        int toColumn, toRow;
        int16_t landing;
        int viaColumn = 0, viaRow = 0;  // an unplayed square the drag passes first
    };
    // A click on the landing square or on the captured piece; a plain step; a smooth drag to
    // the neighbour or onto the captured piece, which passes over a light square on the way.
    const Case cases[] = {{5, 4, 45}, {4, 5, 45}, {2, 5, 52}, {2, 5, 52, 3, 5}, {4, 5, 45, 4, 6}};
    for (const Case& c : cases) {
        playtest::freshState();
        host::Session s(false);
        // Holding the left button on the origin does nothing; moving it on chooses.
        s.wait(200).mouse(cellPixelX(3), cellPixelY(6), "left").wait(300);
        if (c.viaColumn != 0) s.mouse(cellPixelX(c.viaColumn), cellPixelY(c.viaRow), "left").wait(300);
        s.mouse(cellPixelX(c.toColumn), cellPixelY(c.toRow), "left").wait(200).mouse(0, 0, "none");
        int16_t result = -1;
        s.run([&] {
            openGameScreen();
            if (c.landing == 45) placePieces({{3, 6, BLACK_MAN}, {4, 5, WHITE_MAN}, {2, 5, WHITE_MAN}});
            screen::redrawBoard();
            setCursor(3, 6);
            result = play::enterHumanMove();
        });
        SCOPED_TRACE(testing::Message() << c.toColumn << ", " << c.toRow << " via " << c.viaColumn);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(rules::gamePosition.board[c.landing], BLACK_MAN);
        EXPECT_EQ(rules::gamePosition.board[63], rules::EMPTY);
    }
}

}  // namespace
}  // namespace playtest
