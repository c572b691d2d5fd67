// Game moves on a position's record, and undo by replay.
#pragma once
#include <cstdint>

#include "rules/movegen.h"
#include "rules/position.h"

namespace rules {

// The index of from-to in the root list of position's side to move (left in lists), 0
// when it is not there; a negative to matches any move of from.
int16_t findMove(const Position& position, MoveLists& lists, Square from, Square to);
// Plays a legal game move and records it; animate 1 shows it through the view.
int16_t makeMove(Position& position, MoveLists& lists, Square from, Square to,
                 int16_t animate);  // 0 made, 1 refused
// Sets the game up again and plays the record's moves.
void replayRecord(Position& position, MoveLists& lists);
void undoMove(Position& position, MoveLists& lists);

}  // namespace rules
