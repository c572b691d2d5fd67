// A position as three words over the solver's squares; the side to move rides in the top
// bit of the kings' word (no board has 64 squares).
#pragma once
#include <bit>
#include <cstdint>

#include "rules/bits.h"
#include "rules/position.h"
#include "solve/geometry.h"

namespace solve {

constexpr uint64_t WHITE_TO_MOVE = uint64_t(1) << 63;

struct Pos {
    uint64_t black = 0, white = 0, kings = 0;

    bool whiteToMove() const { return (kings & WHITE_TO_MOVE) != 0; }
    uint64_t kingBits() const { return kings & ~WHITE_TO_MOVE; }
    bool operator==(const Pos&) const = default;
};

// Pieces of each kind: men and kings of Black, then of White.
struct Material {
    int blackMen, blackKings, whiteMen, whiteKings;
    int pieces() const { return blackMen + blackKings + whiteMen + whiteKings; }
    bool operator==(const Material&) const = default;
};

inline Material materialOf(const Pos& p) {
    const uint64_t k = p.kingBits();
    return {rules::countBits(p.black & ~k), rules::countBits(p.black & k), rules::countBits(p.white & ~k),
            rules::countBits(p.white & k)};
}

inline uint64_t hashPos(const Pos& p) {
    uint64_t h = p.black * 0x9E3779B97F4A7C15ull;
    h ^= std::rotl(p.white * 0xC2B2AE3D27D4EB4Full, 21);
    h ^= std::rotl(p.kings * 0x165667B19E3779F9ull, 42);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

// The rules' position's pieces and side to move.
Pos posFromRules(const Geometry& g, const rules::Position& position);
// Puts the pieces and side on the rules' position (of the same shape), its counts updated.
void posToRules(const Geometry& g, const Pos& p, rules::Position& position);

}  // namespace solve
