// Key input and the play options every layer reads.
#pragma once
#include <cstdint>

#include "common/keys.h"
#include "rules/play_options.h"

namespace screen {

using common::KeyCode;

// DOS direct console input: returns at once, never echoes.
KeyCode pollKey();

// The last key the program read.
struct InputState {
    KeyCode lastKey = 0;
};
extern InputState inputState;

// The play options live with the rules, which read them too.
using rules::PlayOptions;
using rules::playOptions;
}  // namespace screen
