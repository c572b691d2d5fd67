// The check that a search left the position exactly as it found it.
#include "engine/position_snapshot.h"

#include <cstring>

#include "engine/evaluate.h"
#include "rules/movegen.h"
#include "rules/pieces.h"

namespace engine {

using namespace rules;

void PositionSnapshot::take() {
    std::memcpy(cells, board, sizeof board);
    side = sideToMove;
    // Counted from the board: pieceCount itself may be stale between the jumps of a capture.
    std::memset(counts, 0, sizeof counts);
    for (int16_t s = 0; s <= lastSquare; ++s)
        if (board[s] > 0 && board[s] < 6) ++counts[board[s]];
    positionalSum = engine::positionalSum;
    windowBase = moveWindowBase;
}

const char* PositionSnapshot::changed() const {
    if (std::memcmp(cells, board, sizeof board) != 0) return "the board";
    if (side != sideToMove) return "the side to move";
    if (std::memcmp(&counts[2], &pieceCount[2], 4 * sizeof(int16_t)) != 0) return "the piece counts";
    if (positionalSum != engine::positionalSum) return "the positional sum";
    if (windowBase != moveWindowBase) return "the move list window";
    return nullptr;
}

}  // namespace engine
