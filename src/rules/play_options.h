// The play options: set by the title screen and the game's commands, read by every layer
// (the rules stop the computer playing on at a game's end, the computer reads its level).
#pragma once
#include <cstdint>

namespace rules {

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

}  // namespace rules
