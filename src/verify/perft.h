// Counting the positions after a number of complete moves (whole turns) of the current
// position, by the game's rules on bitboards of its board shape.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rules/position.h"

namespace rules {

constexpr int16_t MAX_PERFT_DEPTH = 99;

// A first move ("11-15", "15x22x29") and the positions at the last depth under it.
struct PerftFirstMove {
    std::string move;
    uint64_t count;
};

// Positions after 1..depth complete moves of position (its side to move first), counts[d]
// for d = 1..depth; a multiple capture is one move per distinct chain. The walk
// is shared out to that many threads below a depth with enough positions for them all;
// divide, when given, gets the count under each first move, in the order of the squares'
// numbers.
void perftAllDepths(const Position& position, int16_t depth, uint64_t counts[MAX_PERFT_DEPTH + 1],
                    int threads = 1, std::vector<PerftFirstMove>* divide = nullptr);
// The count at depth alone.
uint64_t perft(const Position& position, int16_t depth, int threads = 1);

// A table of subtree counts for the walks that follow (0: none, the default), shared by
// their threads and cleared by that many. The counts are the same with it and without it;
// it only saves walking the same position twice. False when there is not that much memory
// (no table then).
bool setPerftTable(uint32_t megabytes, int threads = 1);

}  // namespace rules
