// The opening book of the standard game.
#pragma once
#include <cstdint>

#include "rules/position.h"
#include "rules/random.h"

namespace engine {

uint16_t bookEntryToMove(int16_t entry);
// The book's move after the game's record, from * 100 + to in display numbers, or 0; a
// draw from random chooses among the lines.
int16_t bookMove(const rules::GameRecord& gameRecord, rules::RandomSource& random);

}  // namespace engine
