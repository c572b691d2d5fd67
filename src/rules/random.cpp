// The game's one random sequence.
#include "rules/random.h"

namespace rules {

RandomSource gameRandom;

void resetRandom() {
    gameRandom = RandomSource{};
}

}  // namespace rules
