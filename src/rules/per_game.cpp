// The computer's time accounting for the current game.
#include "rules/per_game.h"

namespace rules {

int16_t computerMoveCount;
int32_t computerSeconds;

}  // namespace rules
