// Counting the positions after a number of complete moves (whole turns), with the
// game's own generator on the game's board and move stacks.
#pragma once
#include <cstdint>

namespace rules {

// Leaves after depth complete moves of the current position (sideToMove to move); a
// multiple capture is one move per distinct chain. The board and sideToMove are as
// before afterwards, the position's own list in the root window. Returns false, with leaves 0, when the
// chains would need more move stack than there is.
bool perft(int16_t depth, uint64_t& leaves);

}  // namespace rules
