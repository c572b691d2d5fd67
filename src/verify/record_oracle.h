// An independent replay of the game record: the start position worked out from the
// settings on its own, then each recorded step or jump applied by hand. The monkey
// compares the program's board with it; it shares no code with the rest of the rules.
#pragma once
#include <cstdint>
#include <string>

#include "rules/board.h"

namespace rules::oracle {

struct OracleSettings {
    int16_t width, height, menPerSide, cornerShape;
    bool operator==(const OracleSettings&) const = default;
};

OracleSettings currentSettings();

struct OracleBoard {
    int16_t cells[BOARD_CELLS];
    int16_t lastSquare;
};

// The position a new game starts from.
void startPosition(const OracleSettings& s, OracleBoard& out);

// Applies record entries 1..count to a start position; false with a reason when an entry
// cannot be a move (no piece there, the landing square taken, not a step or a jump).
bool replay(const OracleSettings& s, const uint16_t* moves, int count, OracleBoard& out, std::string& why);

// Empty when the program's board matches cells 0..lastSquare, else the first difference.
std::string compareWithProgram(const int16_t (&board)[BOARD_CELLS], const OracleBoard& expected);

}  // namespace rules::oracle
