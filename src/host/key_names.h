// Names of the PC keys, as scripts and tests write them ("a", "RETURN", "F1", "CTRL-C").
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace host {

struct PcKey {
    uint8_t character;  // 0 for an extended key
    uint8_t scanCode;   // the code that follows the 0 of an extended key
};

// A single printable character stands for itself; other names are matched without
// regard to case. Nothing for an unknown name.
std::optional<PcKey> keyByName(const std::string& name);

// The names a script may use, for messages.
const char* keyNameHelp();

}  // namespace host
