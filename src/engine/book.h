// The opening book of the standard game.
#pragma once
#include <cstdint>

namespace engine {

uint16_t bookEntryToMove(int16_t entry);
int16_t bookMove();  // from * 100 + to in display numbers, or 0

}  // namespace engine
