// Counting the positions after a number of complete moves (whole turns) of the current
// position, by the game's rules on bitboards of its board shape.
#pragma once
#include <cstdint>

#include "rules/position.h"

namespace rules {

constexpr int16_t MAX_PERFT_DEPTH = 99;

// Positions after 1..depth complete moves of position (its side to move first),
// counts[d] for d = 1..depth, from one walk; a multiple capture is one move per distinct
// chain.
void perftAllDepths(const Position& position, int16_t depth, uint64_t counts[MAX_PERFT_DEPTH + 1]);
// The count at depth alone.
uint64_t perft(const Position& position, int16_t depth);

// A table of subtree counts for the walks that follow (0: none, the default). The counts
// are the same with it and without it; it only saves walking the same position twice.
void setPerftTable(uint32_t megabytes);

}  // namespace rules
