// The FEN notation generalised to every board: "B:W21,22,K30:B1-12" in the board's own
// display numbers (1 is the bottom-right playable square).
#pragma once
#include <string>

#include "rules/position.h"

namespace record {

// Puts a FEN's pieces and side to move on a position already set up for the current
// settings; false with one line in error when the FEN is not of this board.
bool applyFen(rules::Position& position, const std::string& fen, std::string& error);

// The position's board and side to move as a FEN.
std::string boardToFen(const rules::Position& position);

}  // namespace record
