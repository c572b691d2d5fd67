// The computer's time accounting: cleared by every set-up (so by every undo) and by
// the level keys, kept up to date by the computer's turn.
#pragma once
#include <cstdint>

namespace rules {

// What the game counts of the computer's moves and thinking time.
struct PerGameState {
    int16_t computerMoveCount{};
    int32_t computerSeconds{};
};
extern PerGameState perGameState;

}  // namespace rules
