// Moves in display numbers, as zuvik-engine reads and prints them.
#pragma once
#include <cstdint>
#include <string>

#include "engine/search.h"
#include "rules/board.h"
#include "rules/position.h"

namespace cli {

// A complete move from the game record (entries first..last, one piece's steps or jumps),
// in display numbers: "11-15", or "15x22x29" for a capture.
std::string recordedMoveText(int first, int last);
std::string recordedMoveText(const rules::Position& position, int first, int last);

// The position as a complete move begins, to tell what the move was.
struct MoveStart {
    int16_t cells[rules::BOARD_CELLS];
    int recorded;
};
MoveStart moveStart();
MoveStart moveStart(const rules::Position& position);

// The complete move made since start, "" when the board is unchanged. Once the record is
// full it takes no more moves (the game's rule): then the move shows only its two ends,
// "11-15" or "15x29".
std::string madeMoveText(const MoveStart& start);
// The same for a game of a tool's own: its position and the search that played the move.
std::string madeMoveText(const MoveStart& start, const rules::Position& position,
                         const engine::Search& search);

// Plays "11-15 22-18 15x22x29 ..." (or PDN movetext: "1. 11-15 22-18 {a comment} 2. ...")
// from the current position with the game's own moves, the side switching after each
// complete move; false with error set on a bad move.
bool playMoves(const std::string& moves, std::string& error);

}  // namespace cli
