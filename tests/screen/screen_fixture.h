// Shared helpers for the screen layer tests: a fresh screen state per test and small
// pieces of the program run on a headless virtual PC.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/headless/session.h"
#include "rules/board.h"
#include "rules/position.h"
#include "screen/draw.h"
#include "screen/reset.h"
#include "screen/video.h"

namespace screentest {

// The screen layer and the rules' model it reads back to their start.
inline void freshState() {
    rules::resetRulesState();
    screen::resetScreenState();
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { freshState(); }

    // Runs a piece of the program to its end on this test's session.
    void run(const std::function<void()>& piece) { session.run(piece); }

    host::Session session;
};

// Graphics for the adapter, with a board of the given size set up and the game sprites.
inline void gameScreen(int16_t type, int16_t width = 8, int16_t height = 8) {
    rules::settings.width = width;
    rules::settings.height = height;
    rules::defaultMen();
    rules::setUpGame(rules::gamePosition);
    screen::videoState.videoType = type;
    screen::prepareSprites(0);
    screen::initGraphics();
}

inline std::string columns(const host::Session& s, int row, int from, int to) {
    return s.row(row).substr(size_t(from - 1), size_t(to - from + 1));
}

}  // namespace screentest
