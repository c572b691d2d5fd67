// The window's keys as PC key codes.
#pragma once
#include <SDL.h>

#include <optional>

#include "host/key_names.h"

namespace host {

// A key press that is not typed text: controls, function keys, the cursor block and
// the keypad. Nothing for keys that arrive as text or that the PC program never sees.
std::optional<PcKey> pcKeyForPress(SDL_Keycode key, Uint16 modifiers);

// Typed text (UTF-8): the character when it is one printable ASCII character.
std::optional<PcKey> pcKeyForText(const char* text);

}  // namespace host
