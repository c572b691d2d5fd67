// The random source: one 32-bit state, 1 at program start, never reseeded. The game has one
// shared by the title border, the tones, the search and the book; a search of a tool's own
// may be given its own.
#pragma once
#include <cstdint>

namespace rules {

struct RandomSource {
    uint32_t state = 1;

    // state = state * 22695477 + 1; returns bits 16 to 30 of the new state (0..32767).
    int16_t next() {
        state = state * 22695477u + 1u;  // modulo 2^32 by unsigned wrap-around
        return int16_t((state >> 16) & 0x7FFF);
    }
};

// The game's source.
extern RandomSource gameRandom;

inline int16_t nextRandom() {
    return gameRandom.next();
}
void resetRandom();

}  // namespace rules
