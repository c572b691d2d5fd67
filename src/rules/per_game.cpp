// The computer's time accounting for the current game.
#include "rules/per_game.h"

namespace rules {

PerGameState perGameState;

}  // namespace rules
