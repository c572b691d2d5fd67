// Moves in display numbers, as zuvik-engine reads and prints them.
#pragma once
#include <cstdint>
#include <string>

#include "rules/board.h"

namespace cli {

// A complete move from the game record (entries first..last, one piece's steps or jumps),
// in display numbers: "11-15", or "15x22x29" for a capture.
std::string recordedMoveText(int first, int last);

// The position as a complete move begins, to tell what the move was.
struct MoveStart {
    int16_t cells[rules::BOARD_CELLS];
    int recorded;
};
MoveStart moveStart();

// The complete move made since start, "" when the board is unchanged. Once the record is
// full it takes no more moves (the game's rule): then the move shows only its two ends,
// "11-15" or "15x29".
std::string madeMoveText(const MoveStart& start);

// Plays "11-15 22-18 15x22x29 ..." (or PDN movetext: "1. 11-15 22-18 {a comment} 2. ...")
// from the current position with the game's own moves, the side switching after each
// complete move; false with error set on a bad move.
bool playMoves(const std::string& moves, std::string& error);

}  // namespace cli
