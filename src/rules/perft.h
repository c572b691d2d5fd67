// Counting the positions after a number of complete moves (whole turns), with the
// search's own step and generator on the game's board and move stacks.
#pragma once
#include <cstdint>

namespace rules {

constexpr int16_t MAX_PERFT_DEPTH = 99;

// Positions after 1..depth complete moves of the current position (sideToMove to move),
// counts[d] for d = 1..depth, from one walk; a multiple capture is one move per distinct
// chain. The board and sideToMove are as before afterwards, the position's own list in
// the root window. Returns false, with the counts 0, when the chains would need more move
// stack than there is.
bool perftAllDepths(int16_t depth, uint64_t counts[MAX_PERFT_DEPTH + 1]);
// The count at depth alone.
bool perft(int16_t depth, uint64_t& leaves);

// A table of subtree counts for the walks that follow (0: none, the default). The counts
// are the same with it and without it; it only saves walking the same position twice.
void setPerftTable(uint32_t megabytes);

}  // namespace rules
