// The position options shared by every zuvik-engine command, and the FEN notation
// generalised to every board: "B:W21,22,K30:B1-12" in the board's own display numbers.
#pragma once
#include <string>
#include <vector>

namespace cli {

// Text for --help: the position options, one per line.
extern const char POSITION_OPTIONS_HELP[];

// Takes --board WxH, --corner 0|1, --men N, --variant normal|kamikazi|kingrace and
// --fen FEN out of args, sets the game up for those settings and then puts the FEN's
// pieces and side to move on the board. On a bad option or position, returns false and
// sets error to one line naming what is wrong (the caller prints it and exits with 2).
bool setUpPosition(std::vector<std::string>& args, std::string& error);

// True while the board and side to move are those the last setUpPosition set up before
// its FEN: the position the game starts from.
bool positionIsSetUp();

// Parses a FEN onto the board already set up for the current settings.
bool applyFen(const std::string& fen, std::string& error);

// The current board as a FEN.
std::string boardToFen();

}  // namespace cli
