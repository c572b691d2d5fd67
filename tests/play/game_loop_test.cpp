// The game loop: moves by keys with the computer's reply, undo, hints, level, modes.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/search.h"
#include "pc/machine.h"
#include "play/game.h"
#include "play_fixture.h"
#include "rules/game_moves.h"
#include "rules/per_game.h"

namespace playtest {
namespace {

using rules::BLACK;
using rules::WHITE;

// A test first queues its whole script of keys, waits and callbacks on a Session, and nothing
// happens until play() runs it. Callbacks therefore see the game in progress, while code after
// play() sees only what it left behind. Locals captured by reference must outlive play().
class GameLoopTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        screen::playOptions.level = 0;  // one cheap pass per computer move
        // Set apart from the level because assigning the level directly leaves IQ alone. The level
        // test below relies on starting from 5 to see whether a key changed it.
        engine::gameSearch.IQ = 5;
    }
    // Runs one game on EGA; the script must end it (ESC) or run out.
    host::Session::End play(host::Session& s) {
        // The result tells how the run ended. Tests expect Returned, meaning runGame() came back
        // by itself after the script's last key.
        return s.run([] {
            prepareGame();
            play::runGame();
        });
    }
};

// From the starting cursor D4: C6 (the Black man on 63, number 11), then select it.
host::Session& selectC6(host::Session& s) {
    // Digits steer as on the numeric keypad: "1" goes down-left from D4 to C5, "2" goes down to
    // C6. Squares are numbered row x 10 + column on this board, so C6 is 63.
    return s.key("1").key("2").key("RETURN");
}

TEST_F(GameLoopTest, MoveByKeysGetsTheBookReply) {
    host::Session s;
    // "9" is up-right, from C6 to D5, square 54. The long wait lets the reply finish, since an ESC
    // during it would abort the computer's move instead of leaving the game.
    selectC6(s).wait(300).key("9").wait(3000).key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(screen::inputState.lastKey, 27);
    ASSERT_EQ(rules::gamePosition.gameRecord.count, 2);
    // The record counts from 1 and packs a move as origin in the high byte and destination in the
    // low byte.
    EXPECT_EQ(rules::gamePosition.gameRecord.moves[1], 63 << 8 | 54);
    // Only the colour on the reply's destination is checked, so the test does not depend on which
    // book move is chosen.
    EXPECT_EQ(rules::gamePosition.board[rules::gamePosition.gameRecord.moves[2] & 0xFF] & 6, WHITE);
    EXPECT_EQ(rules::gamePosition.sideToMove, BLACK);
    EXPECT_EQ(panelRow(s, 10), "Eval: 0");  // a book move has no evaluation
    EXPECT_EQ(panelRow(s, 18), "BLACK move.");
    EXPECT_EQ(panelRow(s, 20), "Cursor:C6 =11");
}

TEST_F(GameLoopTest, MoveEntryTextsAreYellowAfterACancelledMenu) {
    host::Session s;
    // -1 is no colour, so a text that never appears fails the test instead of passing unnoticed.
    int promptColour = -1, moveColour = -1;
    // The cursor onto C6, then the menu released right of its items: nothing chosen, but the
    // board under it repainted. RETURN then starts the entry in the same wait.
    s.wait(200).key("1").key("2").wait(200);
    s.mouse(300, 200, "right").wait(100).mouse(300, 200, "none").wait(200).key("RETURN");
    // The prompt is looked for thirty times because the moment it appears is not fixed. The last
    // sighting counts.
    for (int i = 0; i < 30; ++i)
        s.wait(10).call([&](host::Session& h) {
            if (panelRow(h, 20) == "Select Direction")
                promptColour = h.cellColour(screen::videoState.geometry.panelColumn, 20);
        });
    s.key("9").wait(3000).call(
        [&](host::Session& h) { moveColour = h.cellColour(screen::videoState.geometry.panelColumn, 21); });
    s.key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(promptColour, 14);
    EXPECT_EQ(moveColour, 14);
    EXPECT_EQ(rules::gamePosition.gameRecord.moves[1], 63 << 8 | 54);
}

TEST_F(GameLoopTest, UndoOnceAndTwiceAfterAReply) {
    host::Session s;
    int16_t countAfterOne = -1, sideAfterOne = -1;
    // The state after the first undo has to be copied here, because the second undo changes the
    // same record. A count of 1 also shows that the computer did not answer the undo with a new
    // move.
    selectC6(s).wait(300).key("9").wait(3000).key("u").wait(200).call([&](host::Session&) {
        countAfterOne = rules::gamePosition.gameRecord.count;
        sideAfterOne = rules::gamePosition.sideToMove;
    });
    s.key("u").wait(200).key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(countAfterOne, 1);
    EXPECT_EQ(sideAfterOne, WHITE);  // only the reply was taken back
    EXPECT_EQ(rules::gamePosition.gameRecord.count, 0);
    EXPECT_EQ(rules::gamePosition.sideToMove, BLACK);
    // Both ends of the move are checked: the man is back on 63 and 54 is empty again.
    EXPECT_EQ(rules::gamePosition.board[63], rules::BLACK_MAN);
    EXPECT_EQ(rules::gamePosition.board[54], rules::EMPTY);
}

TEST_F(GameLoopTest, ShowMovesWaitsForSpaceOnly) {
    host::Session s;
    std::string during, afterEsc, after;
    int hintPixel = -1, boardPixel = -1;
    // Cell 1, 6 is A6, whose man can move, so the hint marks it. The same pixel is read again once
    // the hint is gone.
    s.wait(200).key("F1").wait(300).call([&](host::Session& h) {
        during = panelRow(h, 12) + "|" + panelRow(h, 13);
        hintPixel = cellCentrePixel(h, 1, 6);
    });
    // The hint swallows this ESC. That is why the script needs another one at the end to leave the
    // game.
    s.key("ESC").wait(300).call([&](host::Session& h) { afterEsc = panelRow(h, 12); });
    s.key("SPACE").wait(300).call([&](host::Session& h) {
        after = panelRow(h, 12) + "|" + panelRow(h, 13);
        boardPixel = cellCentrePixel(h, 1, 6);
    });
    s.key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(during, "Try THESE!|Hit SPACE...");
    EXPECT_EQ(hintPixel, 15);  // the movable man shows the cursor picture
    EXPECT_EQ(afterEsc, "Try THESE!");
    EXPECT_EQ(after, "|");
    EXPECT_NE(boardPixel, 15);
}

TEST_F(GameLoopTest, EscWhileTheComputerThinksLeavesTheSameSide) {
    // A book reply would come without a search. With the book off and a higher level, the search
    // lasts long enough for the ESC to arrive while it runs.
    screen::playOptions.bookUse = 0;
    screen::playOptions.level = 4;
    host::Session s;
    // The first ESC only breaks off the search and the second leaves the game. The wait between
    // them keeps the two apart.
    s.wait(100).key("F2").key("ESC").wait(500).key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(rules::gamePosition.gameRecord.count, 0);
    EXPECT_EQ(rules::gamePosition.sideToMove, BLACK);
    EXPECT_EQ(screen::playOptions.autoPlay, 0);
}

TEST_F(GameLoopTest, AbortedReplyLetsTheUserMoveTheComputersSide) {
    host::Session s;
    std::string sideLine;
    // ESC follows the move directly, so it meets the computer's reply and White stays to move. The
    // cursor is still on C6, which is where the steps below start: "9" to D5, then "8" twice to
    // D3.
    selectC6(s).wait(300).key("9").key("ESC").wait(1000).call(
        [&](host::Session& h) { sideLine = panelRow(h, 18); });
    // White's man on D3 steps to C4.
    s.key("9").key("8").key("8").key("RETURN").wait(300).key("1").wait(3000).key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(sideLine, "WHITE move.");
    // At least two, because the computer may have moved again after the user's White move.
    ASSERT_GE(rules::gamePosition.gameRecord.count, 2);
    // D3 is 3 x 10 + 4 = 34, and "1" leads down-left to C4, 43.
    EXPECT_EQ(rules::gamePosition.gameRecord.moves[2], 34 << 8 | 43);
}

TEST_F(GameLoopTest, AutomaticPlayStopsAtAKey) {
    host::Session s;
    int16_t stoppedAt = -1, later = -1, autoPlay = -1;
    s.wait(100).key("F3");
    // The search swallows keys other than ESC, so keep typing until the loop sees one.
    for (int i = 0; i < 60; ++i) s.wait(100).key("x");
    // The first of two samples of the move count. Equal counts after a further long wait prove
    // that play really stopped and was not just between two moves.
    s.wait(500).call([&](host::Session&) {
        stoppedAt = rules::gamePosition.gameRecord.count;
        autoPlay = screen::playOptions.autoPlay;
    });
    s.wait(2000).call([&](host::Session&) { later = rules::gamePosition.gameRecord.count; });
    s.key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(autoPlay, 0);
    // Without this, automatic play that never started would pass the comparison below.
    EXPECT_GT(stoppedAt, 0);
    EXPECT_EQ(later, stoppedAt);
}

TEST_F(GameLoopTest, EscStopsAutomaticPlayFirstThenLeaves) {
    host::Session s;
    int16_t autoPlay = -1;
    bool stillRunning = false;
    // The flag is set only if the script gets past the first ESC to this step, which tells
    // stopping automatic play from leaving the game.
    s.wait(100).key("F3").wait(20).key("ESC").wait(500).call([&](host::Session&) {
        autoPlay = screen::playOptions.autoPlay;
        stillRunning = true;
    });
    s.key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(autoPlay, 0);
}

TEST_F(GameLoopTest, TwoPlayerMovesAlternateWithoutReply) {
    host::Session s;
    std::string mode;
    s.key("F5").wait(100).call([&](host::Session& h) { mode = panelRow(h, 14); });
    selectC6(s).wait(300).key("9").wait(500);                                 // Black C6-D5
    // The cursor stays on C6 after Black's move, so "9", "8", "8" bring it to D3 by way of D5 and
    // D4.
    s.key("9").key("8").key("8").key("RETURN").wait(300).key("1").wait(500);  // White D3-C4
    s.key("F2").wait(3000).key("ESC");  // the computer still moves on request
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(mode, "Two Player!");
    ASSERT_EQ(rules::gamePosition.gameRecord.count, 3);
    EXPECT_EQ(rules::gamePosition.gameRecord.moves[1], 63 << 8 | 54);
    EXPECT_EQ(rules::gamePosition.gameRecord.moves[2], 34 << 8 | 43);
    // The third move is the computer's own choice, so only its origin is checked: the high byte
    // names a square that must now be empty.
    EXPECT_EQ(rules::gamePosition.board[rules::gamePosition.gameRecord.moves[3] >> 8], rules::EMPTY);
    // F2 gave one move for Black and no more, even with the long wait after it.
    EXPECT_EQ(rules::gamePosition.sideToMove, WHITE);
}

TEST_F(GameLoopTest, LevelStepsStayWithinZeroAndTen) {
    struct Case {
        int32_t level;
        const char* key;
        int32_t expected;
        int16_t iq;
    };
    // IQ falls to 0 when "-" ends at level 0, even if the level was 0 already. From 4 to 3 it
    // stays 5, and "+" leaves it alone.
    const Case cases[] = {{10, "+", 10, 5}, {9, "+", 10, 5}, {0, "-", 0, 0}, {1, "-", 0, 0}, {4, "-", 3, 5}};
    for (const Case& c : cases) {
        // SetUp() runs once per test, not per case, so each round has to reset the state the
        // previous game left, and then IQ again.
        playtest::freshState();
        engine::gameSearch.IQ = 5;
        host::Session s;
        int16_t seconds = -1, moves = -1;
        std::string levelLine;
        // These values are set inside the running game because play() prepares the game after the
        // script is queued and could replace them. The seconds and the move count start above zero
        // so that a reset shows.
        s.wait(100).call([&](host::Session&) {
            screen::playOptions.level = c.level;
            rules::perGameState.computerSeconds = 7;
            rules::perGameState.computerMoveCount = 3;
        });
        s.key(c.key).wait(200).call([&](host::Session& h) {
            seconds = int16_t(rules::perGameState.computerSeconds);
            moves = rules::perGameState.computerMoveCount;
            levelLine = panelRow(h, 16);
        });
        s.key("ESC");
        EXPECT_EQ(play(s), host::Session::End::Returned);
        EXPECT_EQ(screen::playOptions.level, c.expected) << c.level << c.key;
        EXPECT_EQ(engine::gameSearch.IQ, c.iq) << c.level << c.key;
        EXPECT_EQ(seconds, 0) << c.level << c.key;  // the averaging restarts even at a bound
        EXPECT_EQ(moves, 0) << c.level << c.key;
        EXPECT_EQ(levelLine, "Level:" + std::to_string(c.expected) + " (+/-)");
    }
}

TEST_F(GameLoopTest, CursorStopsAtTheEdges) {
    host::Session s;
    std::vector<std::pair<int, int>> seen;
    auto look = [&](host::Session&) {
        seen.emplace_back(play::playState.cursorColumn, play::playState.cursorRow);
    };
    // More steps than the board has: from column 4 the third step reaches column 1 and the other
    // two are refused.
    s.key("4", 5).wait(100).call(look);
    s.key("8", 5).wait(100).call(look);
    // "1" would lead to column 0, row 2 and "9" to column 2, row 0. A diagonal is refused as a
    // whole and does not slide along the edge.
    s.key("7").key("1").key("9").wait(100).call(look);  // every step from the corner leaves the grid
    s.key("3", 9).wait(100).call(look);
    s.key("RIGHT").key("DOWN").key("PGDN").wait(100).call(look);
    // From 8, 8 HOME goes up-left to 7, 7 and UP to 7, 6, so the named keys do work where there is
    // room.
    s.key("HOME").key("UP").wait(100).call(look);
    s.key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    const std::vector<std::pair<int, int>> expected = {{1, 4}, {1, 1}, {1, 1}, {8, 8}, {8, 8}, {7, 6}};
    EXPECT_EQ(seen, expected);
}

// Kept outside the class so that the test can reset and read it without going through the
// installed object.
int helpShown = 0;
struct HelpCounter : play::InfoScreens {
    void showHelpPages() override { ++helpShown; }
};

TEST_F(GameLoopTest, CapitalsActAsExtendedKeysAndQDoesNothing) {
    helpShown = 0;
    // Static, so the object still exists if the installed screens are used after this test
    // returns.
    static HelpCounter counter;
    play::installInfoScreens(counter);
    host::Session s;
    int16_t sound = -1;
    // An extended key's second byte equals a capital's code: "G" is 71 like HOME, "A" is 65 like
    // F7 and "D" is 68 like F10. "G" thus takes the cursor from 4, 4 to 3, 3.
    s.wait(100).type("G").type("A").wait(100).call(
        [&](host::Session&) { sound = screen::playOptions.sound; });
    s.type("D").wait(500).type("q").wait(200).key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(play::playState.cursorColumn, 3);
    EXPECT_EQ(play::playState.cursorRow, 3);
    EXPECT_EQ(sound, 0);
    EXPECT_EQ(helpShown, 1);
    EXPECT_EQ(screen::inputState.lastKey, 27);  // "q" did not leave the game
}

TEST_F(GameLoopTest, ReturnIgnoredWithoutFlashingButAClickMoves) {
    screen::playOptions.cursorFlashing = 0;
    host::Session s;
    int16_t countAfterReturn = -1;
    // With flashing off RETURN selects nothing, so the "9" after it is a plain cursor step and no
    // move is recorded.
    selectC6(s).wait(300).key("9").wait(300).call(
        [&](host::Session&) { countAfterReturn = rules::gamePosition.gameRecord.count; });
    // The man on A6 has one move, so a click on it moves it at once.
    s.mouse(cellPixelX(1), cellPixelY(6), "left").wait(30).mouse(cellPixelX(1), cellPixelY(6), "none");
    s.wait(3000).key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(countAfterReturn, 0);
    ASSERT_GE(rules::gamePosition.gameRecord.count, 1);
    // A6 is 61 and B5 is 52. The other forward diagonal would leave the board, which is why this
    // man has a single move.
    EXPECT_EQ(rules::gamePosition.gameRecord.moves[1], 61 << 8 | 52);
    EXPECT_EQ(play::playState.cursorColumn, 1);
    EXPECT_EQ(play::playState.cursorRow, 6);
}

// A press acts once: the button held on after a move, however long, makes no other move.
TEST_F(GameLoopTest, HeldButtonMakesOneMove) {
    // G6 to H5 is one step up-right for a Black man. Both gestures that move use this pair.
    const int g6x = cellPixelX(7), g6y = cellPixelY(6), h5x = cellPixelX(8), h5y = cellPixelY(5);
    struct Case {
        const char* name;
        std::function<void(host::Session&)> gesture;  // ends with the left button down
        int16_t moves;
    };
    // A count of 2 is the user's move and the computer's reply. If the held button acted again,
    // the count would rise above that.
    const Case cases[] = {
        {"drag held on",
         [&](host::Session& s) { s.mouse(g6x, g6y, "left").wait(100).mouse(h5x, h5y, "left"); }, 2},
        {"second click held on",
         [&](host::Session& s) {
             s.mouse(g6x, g6y, "left").wait(50).mouse(g6x, g6y, "none").wait(300).mouse(h5x, h5y, "left");
         },
         2},
        {"pressed while the hint is up",  // the man on A6 has one move only
         [&](host::Session& s) {
             // SPACE closes the hint with the button still down on a man that a fresh click would
             // move at once. A count of 0 shows that the old press is not taken up later.
             s.key("F1").wait(300).mouse(cellPixelX(1), cellPixelY(6), "left").key("SPACE");
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playtest::freshState();
        screen::playOptions.level = 0;
        host::Session s;
        s.wait(200);
        c.gesture(s);
        int16_t whileHeld = -1;
        // Counted once while the button is down and again after its release, because letting go
        // must not make a move either.
        s.wait(3000).call([&](host::Session&) { whileHeld = rules::gamePosition.gameRecord.count; });
        s.mouse(h5x, h5y, "none").wait(500).key("ESC");
        EXPECT_EQ(play(s), host::Session::End::Returned);
        EXPECT_EQ(whileHeld, c.moves);
        EXPECT_EQ(rules::gamePosition.gameRecord.count, c.moves);
    }
}

TEST_F(GameLoopTest, CtrlTSwitchesTheMouseOff) {
    host::Session s;
    int16_t use = -1;
    // Each flag starts as the opposite of what is expected, so a callback that never ran fails the
    // test.
    bool shownOff = true, shownOn = false;
    s.wait(100).key("CTRL-T").wait(100).call([&](host::Session& h) {
        use = screen::playOptions.mouseUse;
        shownOff = h.machine().pointerShown();
    });
    // A click with the mouse off does nothing.
    s.mouse(cellPixelX(1), cellPixelY(6), "left").wait(100).mouse(0, 0, "none").wait(100);
    s.key("CTRL-T").wait(100).call([&](host::Session& h) { shownOn = h.machine().pointerShown(); });
    s.key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(use, 0);
    EXPECT_FALSE(shownOff);
    EXPECT_TRUE(shownOn);
    EXPECT_EQ(rules::gamePosition.gameRecord.count, 0);
    // The cursor is still in its starting column, so the click on A6 neither moved the man nor
    // placed the cursor.
    EXPECT_EQ(play::playState.cursorColumn, 4);
    EXPECT_EQ(screen::playOptions.mouseUse, 1);
}

TEST_F(GameLoopTest, CtrlCLeavesAtOnce) {
    host::Session s;
    s.wait(100).key("CTRL-C");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    // 3 is the character code of Ctrl-C. One press is enough, with no ESC after it.
    EXPECT_EQ(screen::inputState.lastKey, 3);
}

TEST_F(GameLoopTest, MenuItemActsAsItsKeyAndQuitLeaves) {
    host::Session s;
    std::string mode;
    int before = -1, after = -1;
    // This cell lies under the open menu, so comparing its pixel before and after shows whether
    // the board was restored.
    s.wait(200).call([&](host::Session& h) { before = cellCentrePixel(h, 2, 1); });
    // Menu rows are 14 pixel lines high here, so y = 75 falls in row 5, the item that acts as F5.
    // The choice is made on release.
    s.mouse(40, 75, "right").wait(100).mouse(40, 75, "none").wait(300).call([&](host::Session& h) {
        mode = panelRow(h, 14);
        after = cellCentrePixel(h, 2, 1);
    });
    // y = 103 falls in row 7, the quit item. The script has no ESC, so this item alone must end
    // the game.
    s.mouse(40, 103, "right").wait(100).mouse(40, 103, "none").wait(300);
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(mode, "Two Player!");
    EXPECT_EQ(screen::playOptions.twoPlayer, 1);
    EXPECT_EQ(after, before);  // the board under the menu is repainted
    EXPECT_EQ(screen::inputState.lastKey, 'q');
}

TEST_F(GameLoopTest, FinishedGameRefusesMovesButTakesCommands) {
    rules::settings.menPerSide = 16;  // every square filled: Black cannot move
    host::Session s;
    // RETURN on C6 would normally begin a move entry. "+" then shows that commands still work,
    // raising the level from 0 to 1.
    s.key("1").key("2").key("RETURN").wait(300).key("+").wait(200).key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(panelRow(s, 12), "White Wins!");
    EXPECT_EQ(panelRow(s, 13), "Hit ESC..");
    EXPECT_EQ(panelRow(s, 21), "");  // no move entry, so no refusal either
    EXPECT_EQ(screen::playOptions.level, 1);
}

// Once a turn of the computer finds the game over, the side to move stays, and neither the
// user nor the computer moves again: by RETURN on a piece, F2, "g" or the menu's Computer Go.
TEST_F(GameLoopTest, FinishedGameStaysFinished) {
    using rules::BLACK_MAN;
    using rules::WHITE_MAN;
    struct Case {
        const char* name;
        int16_t width, height, men, variant;
        bool capture;      // Black's man on B3 can take White's last man, landing on D1
        const char* keys;  // how the game ends: the user's capture, or the computer's
        const char* winner;
        const char* side;
    };
    // The capture takes White's last piece, so Black wins under the normal rules, but White wins
    // in kamikazi, where having no pieces left is a win. "2 RETURN" needs no direction key because
    // the man has one move.
    const Case cases[] = {
        {"user's capture", 4, 4, 2, rules::Normal, true, "2 RETURN", "Black Wins!", "WHITE move."},
        {"two players", 4, 4, 2, rules::Normal, true, "F5 2 RETURN", "Black Wins!", "WHITE move."},
        {"computer's capture", 4, 4, 2, rules::Normal, true, "F2", "Black Wins!", "WHITE move."},
        {"kamikazi", 4, 4, 2, rules::Kamikazi, true, "2 RETURN", "White Wins!", "WHITE move."},
        {"king race", 4, 4, 2, rules::KingRace, true, "F2", "Black Wins!", "WHITE move."},
        {"no move at the start", 8, 8, 16, rules::Normal, false, "", "White Wins!", "BLACK move."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playtest::freshState();
        screen::playOptions.level = 0;
        rules::settings.width = c.width;
        rules::settings.height = c.height;
        rules::settings.menPerSide = c.men;
        rules::settings.variant = c.variant;
        host::Session s;
        s.wait(100);
        // This has to be a script step: play() prepares the game only after the script is queued,
        // so the pieces go onto the board it has set up.
        if (c.capture) s.call([](host::Session&) { placePieces({{2, 3, BLACK_MAN}, {3, 2, WHITE_MAN}}); });
        std::string keys = c.keys;
        // Splits the list at spaces. For "F5 2 RETURN" the ends are 2, 4 and 11, and the last
        // leaves the position at 12, past the end. An empty list queues nothing.
        for (size_t at = 0; at < keys.size();) {
            const size_t end = std::min(keys.find(' ', at), keys.size());
            s.key(keys.substr(at, end - at)).wait(500);
            at = end + 1;
        }
        int16_t moves = -1;
        // The count when the game is over. The steps after it try each way of moving, and the
        // final count must still equal this one.
        s.wait(1000).call([&](host::Session&) { moves = rules::gamePosition.gameRecord.count; });
        s.key("F2").wait(1000).type("g").wait(1000);
        s.mouse(40, 47, "right").wait(100).mouse(40, 47, "none").wait(1000);  // Computer Go
        s.key("9").key("9").key("RETURN").wait(1000);  // the cursor onto D1, where a king would be
        std::string winner, side;
        s.call([&](host::Session& h) {
            winner = panelRow(h, 12);
            side = panelRow(h, 18);
        });
        s.key("ESC");
        EXPECT_EQ(play(s), host::Session::End::Returned);
        EXPECT_EQ(moves, c.capture ? 1 : 0);
        EXPECT_EQ(rules::gamePosition.gameRecord.count, moves);
        EXPECT_EQ(winner, c.winner);
        EXPECT_EQ(side, c.side);
    }
}

int noticeShown = 0, advertsShown = 0, formsRun = 0;
struct PageCounter : play::InfoScreens {
    void showNotice(int16_t) override { ++noticeShown; }
    void showAdvertPageOne(int16_t) override { ++advertsShown; }
    // Answers 1 the first time and 0 from then on. The 1 sends the pages round again and the 0
    // ends them, hence two adverts and two forms but a single notice.
    int16_t runOrderForm() override { return ++formsRun == 1 ? 1 : 0; }
};

TEST_F(GameLoopTest, InformationPagesRoundUntilTheFormIsLeft) {
    noticeShown = advertsShown = formsRun = 0;
    static PageCounter counter;
    play::installInfoScreens(counter);
    host::Session s;
    int before = -1;
    s.wait(200).call([&](host::Session& h) { before = cellCentrePixel(h, 3, 6); });
    s.type("*").wait(500).key("ESC");
    EXPECT_EQ(play(s), host::Session::End::Returned);
    EXPECT_EQ(noticeShown, 1);
    EXPECT_EQ(advertsShown, 2);
    EXPECT_EQ(formsRun, 2);
    // 16 is the BIOS number of the EGA 640 x 350 graphics mode, so the game screen is back after
    // the pages, with its board and panel drawn again.
    EXPECT_EQ(s.mode(), 16);
    EXPECT_EQ(cellCentrePixel(s, 3, 6), before);
    EXPECT_EQ(panelRow(s, 18), "BLACK move.");
}

}  // namespace
}  // namespace playtest
