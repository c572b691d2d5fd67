// The game loop's longer commands: show moves, level step, information and help pages.
#include "play/commands.h"

#include "engine/search.h"
#include "play/game.h"
#include "play/mouse.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "rules/per_game.h"
#include "screen/draw.h"
#include "screen/sound.h"
#include "screen/text.h"
#include "screen/video.h"

namespace play {

void showMovablePieces() {
    rules::findMove(rules::gamePosition, rules::gameLists, 1, 1);  // matches nothing; only fills the list
    screen::setTextColour(12);
    screen::panelLine("Try THESE!", 12);
    screen::panelLine("Hit SPACE...", 13);
    for (int16_t i = 1; i <= rules::gameLists.moveList.count; ++i)
        screen::drawSquareAt(rules::gameLists.moveList.origins[i], screen::DRAW_CURSOR);
    screen::risingSweep();
    // Only SPACE ends the hint; every other key, ESC included, is swallowed.
    do {
        screen::inputState.lastKey = screen::pollKey();
    } while (screen::inputState.lastKey != common::keys::SPACE);
    // A click made while the hint was up is not a move.
    mouseButtons();
    spendPress();
    screen::redrawBoard();
    screen::panelLine("", 12);
    screen::panelLine("", 13);
}

void stepLevel(common::KeyCode key) {
    screen::PlayOptions& options = screen::playOptions;
    options.level += key == '+' ? 1 : -1;
    if (options.level <= 0) {
        options.level = 0;
        engine::gameSearch.IQ = 0;
    }
    // A new level starts the computer's time averaging afresh.
    rules::perGameState.computerSeconds = 0;
    rules::perGameState.computerMoveCount = 0;
    if (options.level > 10) options.level = 10;
}

void showInformationPages() {
    InfoScreens& pages = infoScreens();
    pages.showNotice(0);
    // Round the exit pages until ESC on the order form.
    for (;;) {
        pages.showAdvertPageOne(0);
        pages.showAdvertPageTwo(0);
        if (pages.runOrderForm() == 0) break;
    }
    screen::initGraphics();
    screen::redrawBoard();
}

void showHelp() {
    infoScreens().showHelpPages();
    screen::wipeOut();
    screen::redrawBoard();
    screen::wipeIn();
}

}  // namespace play
