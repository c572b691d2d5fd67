// Combinatorial numbering of where pieces stand: a set of k squares out of the n free ones
// is numbered 0 .. C(n, k) - 1 (colexicographic order), with no gaps.
#pragma once
#include <cstdint>

#include "solve/geometry.h"
#include "solve/position.h"

namespace solve {

// C(n, k) for n up to 64.
uint64_t choose(int n, int k);

// The number of the set of squares `chosen` among the squares `free` (chosen within free).
uint64_t rankPlacement(uint64_t chosen, uint64_t free);
// The set of k squares among `free` with that number.
uint64_t placementAt(uint64_t rank, int k, uint64_t free);

// The number of a position among those of its material (the men and kings of each side
// placed in turn on the squares still free, then the side to move), and the position with
// that number.
uint64_t placementIndex(const Geometry& g, const Material& m, const Pos& p);
Pos placementPosition(const Geometry& g, const Material& m, uint64_t index);

}  // namespace solve
