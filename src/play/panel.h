// The status panel right of the board.
#pragma once

namespace play {

void showStatusPanel();

}  // namespace play
