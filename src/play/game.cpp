// One game: set-up, then pass after pass of panel, game-end check, wait and command.
#include "play/game.h"

#include "engine/turn.h"
#include "play/commands.h"
#include "play/cursor.h"
#include "play/mouse.h"
#include "play/move_entry.h"
#include "play/panel.h"
#include "rules/game_end.h"
#include "rules/game_moves.h"
#include "screen/draw.h"
#include "screen/input.h"
#include "screen/sound.h"
#include "screen/text.h"
#include "screen/video.h"

namespace play {

namespace {

using common::KeyCode;
using screen::playOptions;

constexpr int16_t CLICK_INDEX = 100;

void drawCursorCell(int16_t code) {
    screen::drawSquare(playState.cursorColumn, playState.cursorRow, code);
}

void switchSide() {
    rules::gamePosition.sideToMove = int16_t(6 - rules::gamePosition.sideToMove);
}

// The computer plays for the side to move, and the turn passes. A turn that finds the game
// over moves nothing, and the side stays; an aborted turn has switched it already, for this
// switch to put back.
void computerMove() {
    const int16_t side = rules::gamePosition.sideToMove;
    const bool moved = engine::computerTurn(engine::gameSearch).made();
    if (moved || rules::gamePosition.sideToMove != side) switchSide();
}

void startGame() {
    rules::setUpGame(rules::gamePosition);
    rules::gamePosition.sideToMove = rules::BLACK;
    if (gameHooks.started) gameHooks.started();
    playState.cursorColumn = int16_t(rules::settings.width / 2);
    playState.cursorRow = int16_t(rules::settings.height / 2);
    playOptions.twoPlayer = 0;
    screen::wipeOut();
    if (playOptions.mouseUse == 1) mouseReset();
    screen::redrawBoard();
    screen::setTextColour(14);
    screen::wipeIn();
}

// The cursor blinks by the tick count: shown in phase 0, hidden in phase 4.
void flashCursor() {
    const int32_t phase = screen::readTickBits(4);
    if (phase == playState.flashPhase) return;
    playState.flashPhase = phase;
    screen::waitRetrace();
    if (playOptions.cursorFlashing != 1) return;
    mouseHidePointer();
    drawCursorCell(phase == 4 ? screen::DRAW_FROM_BOARD : screen::DRAW_CURSOR);
    mouseShowPointer();
}

enum class Wait { Command, Leave };

// Waits for a key, a click or the menu; leaves key and index for the command.
Wait waitForCommand(KeyCode& key, int16_t& index) {
    for (;;) {
        key = screen::pollKey();
        screen::inputState.lastKey = key;
        if (key == common::keys::ESC) {
            if (playOptions.autoPlay == 0) return Wait::Leave;
            playOptions.autoPlay = 0;
            key = 0;
        }
        if (key == common::keys::CTRL_C) return Wait::Leave;
        if (key == common::keys::CTRL_T) {
            mouseHidePointer();
            playOptions.mouseUse = int16_t(1 - playOptions.mouseUse);
            mouseShowPointer();
        }
        if (playOptions.autoPlay == 1 && key != 0) playOptions.autoPlay = 0;
        flashCursor();
        if (playOptions.cursorFlashing == 0 && key == common::keys::RETURN) key = 0;
        index = screen::indexOfChar(COMMAND_KEYS, key);

        if (playOptions.mouseUse == 1) {
            mouseRead();
            if (mouseState.buttons == 1 && mouseState.leftPress == LeftPress::Free) {
                const rules::Square square = squareAtPixel(mouseState.x, mouseState.y);
                if (square != 0) {
                    mouseState.leftPress = LeftPress::Picked;
                    mouseHidePointer();
                    drawCursorCell(screen::DRAW_FROM_BOARD);
                    mouseShowPointer();
                    playState.cursorColumn = int16_t(square % rules::settings.stride);
                    playState.cursorRow = int16_t(square / rules::settings.stride);
                    index = CLICK_INDEX;
                    key = common::keys::RETURN;
                }
            } else if (mouseState.buttons == 2) {
                const int16_t item = runPullDownMenu(20, 7, MENU_ITEMS);
                screen::redrawBoardArea(20, 12);
                if (item != 0) {
                    index = CLICK_INDEX;
                    key = screen::inputState.lastKey;
                }
                mouseShowPointer();
                if (item != 0 && key == 'q') return Wait::Leave;
            }
        }
        if (index >= 0 || playOptions.autoPlay != 0) return Wait::Command;
    }
}

// The commands in their fixed order; each test sees the key as the ones before left it.
void runCommand(KeyCode key) {
    // F5 arrives as "?": both switch two-player games on and off.
    if (key == '?') playOptions.twoPlayer = int16_t(1 - playOptions.twoPlayer);
    if (key == 'A') {
        playOptions.sound = int16_t(1 - playOptions.sound);
        if (playOptions.sound == 1) screen::randomTones();
    }
    if (key == common::keys::RETURN) {
        if (rules::checkGameEnd(rules::gamePosition, rules::gameLists) == 0 && enterHumanMove() == 1) {
            switchSide();
            if (gameHooks.playerMoved) gameHooks.playerMoved();
            if (playOptions.twoPlayer == 0) computerMove();
        }
    }
    if (key == 'u') rules::undoMove(rules::gamePosition, rules::gameLists);
    if (key == ';') showMovablePieces();
    if (key == '+' || key == '-') stepLevel(key);
    if (key == '=') playOptions.autoPlay = 1;
    if (playOptions.autoPlay == 1) key = '<';
    if (key == '<' || key == 'g') computerMove();
    if (key == '*') showInformationPages();
    if (key == '@') {
        playOptions.colourSet = int16_t(16 - playOptions.colourSet);
        screen::loadPalette();
    }
    if (key == 'C') playOptions.cursorFlashing = int16_t(1 - playOptions.cursorFlashing);
    if (key == 'D') showHelp();
}

// However the game is left, unwinding included.
struct LeaveHook {
    ~LeaveHook() {
        if (gameHooks.left) gameHooks.left();
    }
};

}  // namespace

GameHooks gameHooks;

void runGame() {
    startGame();
    const LeaveHook leaveHook;
    for (;;) {
        if (gameHooks.passed) gameHooks.passed();
        showStatusPanel();
        rules::checkGameEnd(rules::gamePosition, rules::gameLists);

        screen::inputState.lastKey = 0;
        drawCursorCell(playOptions.cursorFlashing == 1 ? screen::DRAW_CURSOR : screen::DRAW_FROM_BOARD);
        mouseShowPointer();

        KeyCode key = 0;
        int16_t index = -1;
        if (waitForCommand(key, index) == Wait::Leave) {
            mouseHidePointer();  // the title screen and the pages after a game have no use for it
            return;
        }

        mouseHidePointer();
        if (index > 7) index = int16_t(index - 8);
        drawCursorCell(screen::DRAW_FROM_BOARD);

        if (index >= 0 && index < 8 && playOptions.autoPlay == 0) {
            const int16_t column = int16_t(playState.cursorColumn + CURSOR_DX[index]);
            const int16_t row = int16_t(playState.cursorRow + CURSOR_DY[index]);
            if (column >= 1 && column <= rules::settings.width && row >= 1 && row <= rules::settings.height) {
                playState.cursorColumn = column;
                playState.cursorRow = row;
            }
            continue;
        }
        runCommand(key);
    }
}

}  // namespace play
