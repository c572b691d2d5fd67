// The board square under the cursor.
#pragma once
#include "play/game.h"
#include "rules/board.h"

namespace play {

inline rules::Square cursorSquare() {
    return rules::Square(cursorRow * rules::settings.stride + cursorColumn);
}

}  // namespace play
