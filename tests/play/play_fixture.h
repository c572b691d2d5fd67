// Shared set-up for the play tests: a fresh program state and an open game screen.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/turn.h"
#include "host/headless/session.h"
#include "play/game.h"
#include "play/game_view.h"
#include "rules/board.h"
#include "screen/draw.h"
#include "screen/input.h"
#include "screen/reset.h"
#include "screen/text.h"
#include "screen/video.h"

namespace playtest {

// The play layer and everything below it back to their start, with the game's view and watcher.
inline void freshState() {
    rules::resetRulesState();
    engine::resetEngineState();
    screen::resetScreenState();
    play::resetPlayState();
    rules::installView(play::gameView());
    engine::gameSearch.watchWith(&play::gameWatcher());
}

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override { freshState(); }
};

// The game screen as a game starts it, without running the loop.
inline void openGameScreen(int16_t video = screen::EGA) {
    screen::videoState.videoType = video;
    rules::setUpGame(rules::gamePosition);
    screen::prepareSprites(0);
    screen::initGraphics();
    screen::redrawBoard();
}

// Graphics mode and the game sprites, for tests that start runGame themselves.
inline void prepareGame(int16_t video = screen::EGA) {
    screen::videoState.videoType = video;
    screen::prepareSprites(0);
    screen::initGraphics();
}

// The panel part of a text row (from the panel column on), without trailing blanks.
inline std::string panelRow(const host::Session& s, int row) {
    std::string r = s.row(row).substr(size_t(screen::videoState.geometry.panelColumn - 1));
    r.erase(r.find_last_not_of(' ') + 1);
    return r;
}

// The panel part of a row, blanks kept, n characters.
inline std::string panelCells(const host::Session& s, int row, size_t n) {
    return s.row(row).substr(size_t(screen::videoState.geometry.panelColumn - 1), n);
}

// Pixel at the middle of a board cell (column, row) in the current geometry.
inline int cellCentrePixel(const host::Session& s, int column, int row) {
    const screen::ScreenGeometry& g = screen::videoState.geometry;
    const int x = ((column - 1) * g.cellWidth + g.originX) * 8 + g.cellWidth * 4;
    const int y = (row - 1) * g.cellHeight + g.originY + g.cellHeight / 2;
    return s.pixel(x, y);
}

inline int cellPixelX(int column) {
    const screen::ScreenGeometry& g = screen::videoState.geometry;
    return ((column - 1) * g.cellWidth + g.originX) * 8 + g.cellWidth * 4;
}
inline int cellPixelY(int row) {
    const screen::ScreenGeometry& g = screen::videoState.geometry;
    return (row - 1) * g.cellHeight + g.originY + g.cellHeight / 2;
}

}  // namespace playtest

namespace playtest {

// Empties every playable square, then places the given pieces; Black to move.
struct Piece {
    int column, row;
    int16_t code;
};
inline void placePieces(std::initializer_list<Piece> pieces) {
    for (int16_t i = 1; i <= rules::geometry.playableCount; ++i)
        rules::gamePosition.board[rules::geometry.playableSquares[i]] = rules::EMPTY;
    for (const Piece& p : pieces)
        rules::gamePosition.board[rules::squareAt(int16_t(p.column), int16_t(p.row))] = p.code;
    rules::gamePosition.sideToMove = rules::BLACK;
}

// The frequency the speaker plays for a requested tone f.
inline double speakerHz(int f) {
    return 1193182.0 / double(1331000 / f);
}

}  // namespace playtest
