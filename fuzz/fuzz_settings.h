// The first bytes of a fuzz input choose the board, so every target covers every size,
// corner shape, variant and men count.
#pragma once
#include <cstddef>
#include <cstdint>

#include "rules/board.h"

namespace fuzz {

constexpr size_t SETTINGS_BYTES = 4;

inline void takeSettings(const uint8_t* data) {
    rules::settings.width = int16_t(4 + data[0] % 7);
    rules::settings.height = int16_t(4 + data[1] % 7);
    rules::settings.cornerShape = int16_t(data[2] & 1);
    rules::settings.variant = int16_t((data[2] >> 1) % 3);
    rules::settings.menPerSide = int16_t(1 + data[3] % (rules::settings.width * rules::settings.height / 4));
}

}  // namespace fuzz
