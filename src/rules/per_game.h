// The computer's time accounting: cleared by every set-up (so by every undo) and by
// the level keys, kept up to date by the computer's turn.
#pragma once
#include <cstdint>

namespace rules {

extern int16_t computerMoveCount;
extern int32_t computerSeconds;

}  // namespace rules
