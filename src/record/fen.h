// The FEN notation generalised to every board: "B:W21,22,K30:B1-12" in the board's own
// display numbers (1 is the bottom-right playable square).
#pragma once
#include <string>

#include "rules/position.h"

namespace record {

// The most pieces of one colour a position may have: the computer's material tables stop
// there (the game itself never sets up more than 25).
constexpr int MOST_PIECES_OF_A_COLOUR = 32;

// Puts a FEN's pieces and side to move on a position already set up for the current
// settings; false with one line in error when the FEN is not of this board or has more
// than MOST_PIECES_OF_A_COLOUR of a colour. Every position from outside comes this way:
// --fen, a PDN game's FEN tag, --load and --resume.
bool applyFen(rules::Position& position, const std::string& fen, std::string& error);

// The position's board and side to move as a FEN.
std::string boardToFen(const rules::Position& position);

}  // namespace record
