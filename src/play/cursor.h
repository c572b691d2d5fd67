// The board square under the cursor.
#pragma once
#include "play/game.h"
#include "rules/board.h"

namespace play {

inline rules::Square cursorSquare() {
    return rules::Square(playState.cursorRow * rules::settings.stride + playState.cursorColumn);
}

}  // namespace play
