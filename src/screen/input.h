// Key input and the play options every layer reads.
#pragma once
#include <cstdint>

#include "rules/play_options.h"
#include "screen/keys.h"

namespace screen {

// DOS direct console input: returns at once, never echoes.
KeyCode pollKey();

extern KeyCode lastKey;

// The play options live with the rules, which read them too.
using rules::PlayOptions;
using rules::playOptions;

void resetInputState();

}  // namespace screen
