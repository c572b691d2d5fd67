// Positions for the engine tests: a board of any shape, emptied, with pieces placed by
// display number, and the search's table set-up.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "engine/evaluate.h"
#include "engine/turn.h"
#include "rules/board.h"
#include "rules/position.h"
#include "rules/view.h"

namespace enginetest {

struct Placement {
    int16_t piece;
    std::initializer_list<int> numbers;
};

// The rules and the computer player back to their start, with the quiet view and watcher.
inline void freshState() {
    rules::resetRulesState();
    engine::resetEngineState();
    engine::gameSearch.watchWith(nullptr);
}

// A fresh program with a board of the given shape and rules, holding only the pieces given.
inline void setUpPosition(int16_t width, int16_t height, int16_t cornerShape, int16_t variant,
                          std::initializer_list<Placement> pieces, int16_t side) {
    freshState();
    rules::settings.width = width;
    rules::settings.height = height;
    rules::settings.cornerShape = cornerShape;
    rules::settings.variant = variant;
    rules::defaultMen();
    rules::setUpGame(rules::gamePosition);
    for (int n = 1; n <= rules::geometry.playableCount; ++n)
        rules::gamePosition.board[rules::geometry.numberedSquare[n]] = rules::EMPTY;
    for (const Placement& p : pieces)
        for (int n : p.numbers) rules::gamePosition.board[rules::geometry.numberedSquare[n]] = p.piece;
    rules::gamePosition.sideToMove = side;
}

inline void setUpStandard(std::initializer_list<Placement> pieces, int16_t side,
                          int16_t variant = rules::Normal) {
    setUpPosition(8, 8, 0, variant, pieces, side);
}

// The evaluation's part of the search set-up, with this position as the root.
inline void prepareTables() {
    engine::gameSearch.nodeCount = 0;
    engine::gameSearch.maxPly = 0;
    engine::gameSearch.takePosition();
    engine::gameSearch.buildMaterialTables();
    engine::gameSearch.buildPositionTables();
    engine::gameSearch.positionalSum = 0;
}

// Runs a piece of the program with the quiet view and watcher: no screen, no keys, real time.
inline void quietly(const std::function<void()>& program) {
    rules::installQuietView();
    engine::gameSearch.watchWith(nullptr);
    program();
}

inline int16_t staticScore() {
    prepareTables();
    engine::gameSearch.evaluate();
    return engine::gameSearch.nodeScore;
}

}  // namespace enginetest
