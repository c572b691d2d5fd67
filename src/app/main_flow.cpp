// The program's entry: start-up, then the title screen and games until the user leaves.
#include "app/main_flow.h"

#include "app/exit_pages.h"
#include "app/info_pages.h"
#include "app/title.h"
#include "engine/search.h"
#include "engine/turn.h"
#include "play/game.h"
#include "play/game_view.h"
#include "rules/board.h"
#include "screen/draw.h"
#include "screen/input.h"
#include "screen/reset.h"
#include "screen/sound.h"
#include "screen/text.h"
#include "screen/video.h"

namespace app {

namespace {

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
struct ProgramInfoScreens : play::InfoScreens {
    void showNotice(int16_t mode) override { app::showNotice(mode); }
    void showHelpPages() override { app::showHelpPages(); }
    void showAdvertPageOne(int16_t noWait) override { app::showAdvertPageOne(noWait); }
    int16_t showAdvertPageTwo(int16_t noWait) override { return app::showAdvertPageTwoInGame(noWait); }
    int16_t runOrderForm() override { return app::runOrderForm(); }
};

void wireInfoScreens() {
    static ProgramInfoScreens pages;
    play::installInfoScreens(pages);
}

void runFrom(rules::View& view, engine::SearchWatcher& watcher, bool intoGame) {
    rules::installView(view);
    engine::gameSearch.watchWith(&watcher);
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
            screen::inputState.lastKey = ' ';
        } else {
            runTitleScreen();
        }
        if (screen::inputState.lastKey == common::keys::CTRL_C) {
            screen::setVideoMode(3);
            return;
        }
        if (screen::inputState.lastKey == common::keys::ESC) {
            screen::setVideoMode(3);
            runExitPages();
            return;
        }
        play::runGame();
        if (screen::inputState.lastKey == common::keys::CTRL_C) {
            screen::setVideoMode(3);
            return;
        }
    }
}

}  // namespace

void runProgram() {
    runProgramWith(play::gameView(), play::gameWatcher());
}

void runProgramIntoGame() {
    runFrom(play::gameView(), play::gameWatcher(), true);
}

void runProgramWith(rules::View& view, engine::SearchWatcher& watcher) {
    runFrom(view, watcher, false);
}

void resetProgramState() {
    rules::resetRulesState();
    engine::resetEngineState();
    screen::resetScreenState();
    play::resetPlayState();
    resetTitleState();
    rules::installView(play::gameView());
    engine::gameSearch.watchWith(&play::gameWatcher());
    wireInfoScreens();
}

}  // namespace app
