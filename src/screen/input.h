// Key input and the play options every layer reads.
#pragma once
#include <cstdint>

namespace screen {

// 0: no key (or the first half of an extended key); 1..255 a character or scan code;
// -1 marks a choice made without a key.
using KeyCode = int16_t;

// DOS direct console input: returns at once, never echoes.
KeyCode pollKey();

extern KeyCode lastKey;

struct PlayOptions {
    int32_t level = 4;
    int16_t twoPlayer = 0;
    int16_t sound = 1;
    int16_t colourSet = 0;
    int16_t cursorFlashing = 1;
    int16_t autoPlay = 0;
    int16_t mouseUse = 1;
    int16_t bookUse = 1;
};
extern PlayOptions playOptions;

void resetInputState();

}  // namespace screen
