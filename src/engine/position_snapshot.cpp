// The check that a search left the position exactly as it found it.
#include "engine/position_snapshot.h"

#include <cstring>

namespace engine {

using namespace rules;

void PositionSnapshot::take(const Search& search) {
    position = search.position();
    // Counted from the board: pieceCount itself may be stale between the jumps of a capture.
    std::memset(counts, 0, sizeof counts);
    for (int16_t s = 0; s <= geometry.lastSquare; ++s)
        if (position.board[s] > 0 && position.board[s] < 6) ++counts[position.board[s]];
    positionalSum = search.positionalSum;
    windowBase = search.moveWindowBase;
}

const char* PositionSnapshot::changed(const Position& now, const Search& search) const {
    if (std::memcmp(position.board, now.board, sizeof now.board) != 0) return "the board";
    if (position.sideToMove != now.sideToMove) return "the side to move";
    if (std::memcmp(&counts[2], &now.pieceCount[2], 4 * sizeof(int16_t)) != 0) return "the piece counts";
    if (positionalSum != search.positionalSum) return "the positional sum";
    if (windowBase != search.moveWindowBase) return "the move list window";
    return nullptr;
}

}  // namespace engine
