// The computer's turn: time allowance, book, search steps, statistics and the move.
#pragma once
#include <cstdint>

#include "engine/search.h"
#include "rules/per_game.h"
#include "rules/play_options.h"
#include "rules/view.h"

namespace engine {

// What the computer's turn played: its steps (several for a capture that jumps on), from
// the first one's square to the last one's landing. No steps: it moved nothing (the game
// was over, or the search was stopped before its first step).
struct ComputerMove {
    int16_t steps = 0;
    rules::Square from = 0, to = 0;
    bool made() const { return steps > 0; }
};

// The computer plays for the side to move of the search's position, reporting to the
// search's watcher. perGame is the game's time accounting, options its level and book (and
// autoPlay, which an end or a stop clears), view shows the board's events (the end, the
// tones): the game's own by default; a tool playing several games at once gives each its own.
ComputerMove computerTurn(Search& search, rules::PerGameState& perGame, rules::PlayOptions& options,
                          rules::View& view);
inline ComputerMove computerTurn(Search& search) {
    return computerTurn(search, rules::perGameState, rules::playOptions, rules::view());
}

// timeBudget and timeUnit for this turn, from the level and the game's time so far.
void computeTimeAllowance(Search& search, const rules::PerGameState& perGame,
                          const rules::PlayOptions& options);
inline void computeTimeAllowance(Search& search) {
    computeTimeAllowance(search, rules::perGameState, rules::playOptions);
}

// The game's search, statistics and killer tables back to their start-of-program values.
void resetEngineState();

}  // namespace engine
