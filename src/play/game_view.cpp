// The game's view and watcher: the calls the rules and the computer player have always
// made on the PC.
#include "play/game_view.h"

#include <cstdio>

#include "play/panel.h"
#include "rules/per_game.h"
#include "rules/position.h"
#include "screen/draw.h"
#include "screen/input.h"
#include "screen/services.h"
#include "screen/sound.h"
#include "screen/text.h"

namespace play {

using namespace rules;

// Turns calls from the rules and the computer's search into board drawing, tones, panel text and
// key reads through the screen layer. Neither class keeps data of its own: what they show comes
// from the arguments, gamePosition and perGameState, and both are handed out as single shared
// objects built on first use. The watcher's methods share panel rows, so a later call overwrites
// or blanks what an earlier one left there.
void GameView::animateMove(Square from, Square to, int16_t piece, int16_t captured, Square mid) {
    for (int round = 0; round < 3; ++round) {
        screen::waitRetrace();
        screen::drawSquareAt(from, piece);
        screen::drawSquareAt(to, EMPTY);
        screen::tone(int16_t(from * 10 + 200), 1);
        screen::waitRetrace();
        screen::drawSquareAt(from, EMPTY);
        // The destination is drawn from the board, not from piece, so the move must already be
        // made on gamePosition when the animation runs.
        screen::drawSquareAt(to, gamePosition.board[to]);
        // Both pitches rise with the square number: a move from 20 to 25 sounds 400, then 750.
        screen::tone(int16_t(to * 10 + 500), 1);
    }
    // The captured piece stays visible through all three rounds; with captured at 0, mid is not
    // used.
    if (captured) screen::drawSquareAt(mid, EMPTY);
}

void GameView::redrawBoard() {
    screen::redrawBoard();
}

void GameView::randomTones() {
    screen::randomTones();
}

void GameView::risingSweep() {
    screen::risingSweep();
}

void GameView::announceWinner(bool whiteWins) {
    screen::setTextColour(12);
    screen::panelLine(whiteWins ? "White Wins!" : "Black Wins!", 12);
    screen::panelLine("Hit ESC..", 13);
}

void GameWatcher::turnStarts() {
    showStatusPanel();
    // Rows 12 and 13 are where announceWinner and badBookMove write, so an earlier message does
    // not stay beside the new turn.
    screen::panelLine("", 12);
    screen::panelLine("", 13);
    screen::setTextColour(2);
}

void GameWatcher::badBookMove() {
    screen::risingSweep();
    screen::panelLine("Bad Book!", 12);
}

void GameWatcher::iterationStarts(const engine::SearchProgress& progress, int32_t elapsedTicks) {
    screen::panelLineNumber("IQ:", progress.iq, 15);
    // The PC timer ticks about 18.2 times a second. Multiplying before dividing keeps this in
    // integers: 91 ticks give 910 / 182 = 5 seconds.
    screen::panelLineNumber("Sec : ", int16_t(elapsedTicks * 10 / 182), 7);
}

void GameWatcher::rootMoveSearched(const engine::SearchProgress& progress, int32_t elapsedTicks,
                                   int16_t index, Square from, int16_t offset) {
    screen::panelText("Sec : ", 7);
    screen::putLong(elapsedTicks * 10 / 182);
    // The blanks cover digits left over when a shorter number follows a longer one.
    screen::putString("    ");
    screen::panelText("Pos :", 8);
    screen::putLong(int32_t(progress.nodes));
    screen::putString("    ");
    screen::setTextColour(7);
    screen::panelText("Best: ", 9);
    screen::putMove(progress.bestFrom, progress.bestOffset);
    screen::putChar(' ');
    screen::panelText("Eval: ", 10);
    screen::putNumber(progress.bestScore);
    screen::putString("     ");
    screen::setTextColour(2);
    screen::panelText("(", 11);
    screen::putNumberString(index, ":");
    screen::putMove(from, offset);
    screen::putChar(')');
    screen::panelText("Max :", 12);
    screen::putNumber(progress.maxPly);
    screen::putString(" Ply  ");
}

void GameWatcher::stepStatistics(const engine::SearchProgress& progress, int32_t seconds) {
    screen::setTextColour(2);
    // The stored count is shown plus one, so a count of 0 reads as move 1.
    screen::panelLineNumber("#Mov: ", int16_t(perGameState.computerMoveCount + 1), 5);
    screen::panelLine("#Sec: ", 6);
    screen::putLong(perGameState.computerSeconds);
    screen::panelLine("Sec: ", 7);
    screen::putLong(seconds);
    screen::panelLine("Pos: ", 8);
    screen::putLong(int32_t(progress.nodes));
    screen::setTextColour(7);
    screen::panelLine("Best: ", 9);
    screen::putMove(progress.bestFrom, progress.bestOffset);
    screen::putChar(' ');
    screen::panelLine("Eval: ", 10);
    screen::putNumber(progress.bestScore);
    // Blanks the "(index:move)" text that rootMoveSearched left on row 11.
    screen::panelLine("", 11);
}

void GameWatcher::illegalComputerMove(const char* message) {
    screen::putString(message);
    screen::putChar('\n');
    // The screen may be gone a moment later; say it where it stays, and fail.
    std::fprintf(stderr, "%s\n", message);
    // The header declares this function [[noreturn]], so exitProgram must not come back.
    screen::exitProgram(1);
}

common::KeyCode GameWatcher::pollKey() {
    return screen::pollKey();
}

common::KeyCode GameWatcher::pollKeyAtRoot() {
    // Unlike pollKey, this also replaces lastKey, so code that reads inputState sees the key
    // polled at the root.
    screen::inputState.lastKey = screen::pollKey();
    return screen::inputState.lastKey;
}

int32_t GameWatcher::searchTicks(uint64_t movesSinceLastLook) {
    // Runs before the clock is read, so any time cpuWork accounts for is already in the ticks
    // returned.
    screen::cpuWork(movesSinceLastLook);
    return screen::readTicks();
}

GameView& gameView() {
    static GameView view;
    return view;
}

GameWatcher& gameWatcher() {
    static GameWatcher watcher;
    return watcher;
}

}  // namespace play
