// The user's move entry from the board cursor.
#pragma once
#include <cstdint>

namespace play {

extern const char DIRECTION_KEYS[];  // "12346789OPQKMGHI"

// 1 when a whole move (all its captures) was made, 0 otherwise.
int16_t enterHumanMove();

}  // namespace play
