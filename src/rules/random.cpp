// The one random sequence shared by the title border, the tones, the search and the book.
#include "rules/random.h"

namespace rules {

namespace {
uint32_t randomState = 1;
}

int16_t nextRandom() {
    randomState = randomState * 22695477u + 1u;  // modulo 2^32 by unsigned wrap-around
    return int16_t((randomState >> 16) & 0x7FFF);
}

void resetRandom() {
    randomState = 1;
}

}  // namespace rules
