// What a search must leave exactly as it found it: the board, the side to move, the
// piece counts, the positional sum and the move-list window.
#pragma once
#include <cstdint>

#include "rules/board.h"

namespace engine {

struct PositionSnapshot {
    int16_t cells[rules::BOARD_CELLS];
    int16_t side, counts[6], positionalSum, windowBase;

    void take();
    // The first thing that differs from the snapshot, or nullptr when nothing does.
    const char* changed() const;
};

}  // namespace engine
