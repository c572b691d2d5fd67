// The user's move entry: select a piece, choose the step by key or click, jump on.
#include "play/move_entry.h"

#include "play/cursor.h"
#include "play/game.h"
#include "play/mouse.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "rules/step.h"
#include "screen/draw.h"
#include "screen/input.h"
#include "screen/sound.h"
#include "screen/text.h"

namespace play {

namespace {

using rules::gameLists;

// The piece shows on every square it can reach (show) or back on its origin (hide).
void drawPreview(int16_t piece, bool show) {
    for (int16_t i = 1; i <= gameLists.moveList.count; ++i) {
        const int16_t from = gameLists.moveList.origins[i];
        const int16_t to = int16_t(from + gameLists.moveList.offsets[i]);
        screen::drawSquareAt(from, show ? rules::EMPTY : piece);
        screen::drawSquareAt(to, show ? piece : rules::EMPTY);
    }
}

bool waitingForLeftButton(common::KeyCode key) {
    return key == 0 && mouseButtons() != 1;
}

// One step of the move from origin: 1 with the offset chosen, 0 when the user gave up.
// index is the direction index of a key, lastKey -1 when no key chose the step.
int16_t chooseStep(rules::Square origin, int16_t& offset, int16_t& index) {
    const int16_t piece = rules::gamePosition.board[origin];
    index = -1;
    for (;;) {
        mouseShowPointer();
        if (gameLists.moveList.count == 1) {
            screen::inputState.lastKey = -1;
            offset = gameLists.moveList.offsets[1];
            return 1;
        }
        const common::KeyCode key = screen::pollKey();
        screen::inputState.lastKey = key;
        screen::waitRetrace();
        mouseHidePointer();

        drawPreview(piece, true);
        screen::panelText("Select Direction", 20);
        screen::panelText("(Hit 1,3,7,9)", 21);
        mouseShowPointer();
        if (waitingForLeftButton(key)) {
            screen::tone(int16_t((playState.cursorColumn + playState.cursorRow) * 50 + 100), 3);
            screen::waitRetraces(4);
        }

        mouseHidePointer();
        drawPreview(piece, false);
        screen::panelLine("", 20);
        screen::panelLine("", 21);
        mouseShowPointer();
        if (waitingForLeftButton(key)) screen::waitRetraces(7);

        if (key == common::keys::ESC || key == common::keys::RETURN) {
            // Back in the game loop the cursor is drawn next, so leave the pointer hidden.
            mouseHidePointer();
            return 0;
        }
        index = screen::indexOfChar(DIRECTION_KEYS, key);
        if (mouseButtons() == 1 && mouseState.leftPress != LeftPress::Spent) {
            const rules::Square square = squareAtPixel(mouseState.x, mouseState.y);
            // A light square is never a destination; a drag to the next diagonal square
            // passes over one first, and must not end there.
            if (square != 0 && square != origin && rules::geometry.squareNumber[square] != 0) {
                screen::inputState.lastKey = -1;
                offset = int16_t(square - origin);
                return 1;
            }
        }
        if (index >= 0) return 1;
    }
}

}  // namespace

int16_t enterHumanMove() {
    rules::Square origin = cursorSquare();
    if (rules::findMove(rules::gamePosition, rules::gameLists, origin, -1) == 0) {
        screen::setTextColour(12);
        screen::panelLine(gameLists.moveList.capturesOnly == 1 ? "YOU MUST JUMP!" : "BAD MOVE!", 21);
        return 0;
    }
    rules::generatePieceMoves(rules::gamePosition, rules::gameLists, origin);
    // What was drawn before (a closed menu repaints the board) may have left another colour.
    screen::setTextColour(14);

    for (;;) {
        int16_t offset = 0;
        int16_t index = -1;
        if (chooseStep(origin, offset, index) == 0) return 0;
        spendPress();  // the next step, or the next move, takes a new click

        mouseHidePointer();
        if (index > 7) index = int16_t(index - 8);
        if (screen::inputState.lastKey > 0)
            offset = int16_t(CURSOR_DY[index] * rules::settings.stride + CURSOR_DX[index]);

        rules::Square destination = rules::Square(origin + offset);
        screen::panelLine("Move:", 21);
        screen::putMove(origin, offset);

        // A direction key names the neighbour; when that is no move, try the jump beyond it.
        if (rules::makeMove(rules::gamePosition, rules::gameLists, origin, destination, 1) == 1) {
            destination = rules::Square(destination + offset);
            if (rules::makeMove(rules::gamePosition, rules::gameLists, origin, destination, 1) == 1) return 0;
        }
        if (!rules::jumpGoesOn(rules::gamePosition, gameLists, gameLists.moveList.capturesOnly == 1,
                               rules::gamePosition.justCrowned == 1, destination))
            return 1;
        origin = destination;
    }
}

}  // namespace play
