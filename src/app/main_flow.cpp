// The program's entry: start-up, then the title screen and games until the user leaves.
#include "app/main_flow.h"

#include "app/exit_pages.h"
#include "app/info_pages.h"
#include "app/title.h"
#include "engine/turn.h"
#include "play/game.h"
#include "rules/board.h"
#include "screen/draw.h"
#include "screen/input.h"
#include "screen/random.h"
#include "screen/sound.h"
#include "screen/text.h"
#include "screen/video.h"

namespace app {

namespace {

constexpr screen::KeyCode CTRL_C = 3;
constexpr screen::KeyCode ESC = 27;

// The exit pages from the title screen; the program ends after them.
void runExitPages() {
    for (;;) {
        showAdvertPageOne(0);
        if (showAdvertPageTwo(0) == 1) return;  // that page stays on the screen
        if (runOrderForm() == 0) break;         // "!" shows the pages again
    }
    showNotice(2);
}

// The game reaches our pages only through these entries.
void wireInfoScreens() {
    play::infoScreens.showNotice = showNotice;
    play::infoScreens.showHelpPages = showHelpPages;
    play::infoScreens.showAdvertPageOne = showAdvertPageOne;
    play::infoScreens.showAdvertPageTwo = showAdvertPageTwoInGame;
    play::infoScreens.runOrderForm = runOrderForm;
}

void runFrom(bool intoGame) {
    wireInfoScreens();

    // Retrace first: until it is decided, every wait counts retraces.
    screen::calibrateRetrace();
    screen::setVideoMode(3);
    showNotice(1);
    screen::initGraphics();

    for (;;) {
        if (intoGame) {
            // As SPACE on the title screen would leave it, with the kept game's settings.
            intoGame = false;
            screen::prepareSprites(0);
            screen::lastKey = ' ';
        } else {
            runTitleScreen();
        }
        if (screen::lastKey == CTRL_C) {
            screen::setVideoMode(3);
            return;
        }
        if (screen::lastKey == ESC) {
            screen::setVideoMode(3);
            runExitPages();
            return;
        }
        play::runGame();
        if (screen::lastKey == CTRL_C) {
            screen::setVideoMode(3);
            return;
        }
    }
}

}  // namespace

void runProgram() {
    runFrom(false);
}

void runProgramIntoGame() {
    runFrom(true);
}

void resetProgramState() {
    screen::resetInputState();
    screen::resetRandom();
    screen::resetVideoState();
    screen::resetDrawState();
    screen::resetTextState();
    screen::resetSoundState();
    rules::resetRulesState();
    engine::resetEngineState();
    play::resetPlayState();
    resetTitleState();
    wireInfoScreens();
}

}  // namespace app
