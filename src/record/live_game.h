// The game on the board as a PDN record, read from the rules' own game record.
#pragma once
#include <string>
#include <vector>

#include "record/pdn_reader.h"
#include "rules/position.h"

namespace record {

// Who made each entry of the game record (index 1 to count), as far as the caller knows.
enum class Author : unsigned char { Unknown, Player, Computer };

// The game of a position: the Result tag and those of its board and start position (the
// caller puts its own before them), its complete moves and the result of the position. The record is replayed
// on a position of its own; live is only read. Where PDN cannot tell the
// record (a capture stopped half-way by an undo, one side moving twice), the game starts
// from the position there, by FEN, with the moves before it in a comment. sides: for Black and White, whether
// a player or the computer made its moves (Unknown when none of them is known).
PdnGame liveGame(const rules::Position& live, const std::vector<Author>& authors, Author sides[2]);

}  // namespace record
