/*
 * Turns a key's written name into the two bytes that stand for it: a one-character name is its own
 * code, and a longer one is looked up in a fixed table.
 */
#include "host/key_names.h"

#include <algorithm>
#include <cctype>

namespace host {
namespace {

struct Named {
    const char* name;
    PcKey key;
};

const Named NAMES[] = {
    {"RETURN", {13, 0}}, {"ENTER", {13, 0}}, {"ESC", {27, 0}},    {"SPACE", {32, 0}}, {"BACKSPACE", {8, 0}},
    {"CTRL-C", {3, 0}},  {"CTRL-F", {6, 0}}, {"CTRL-T", {20, 0}}, {"F1", {0, 59}},    {"F2", {0, 60}},
    {"F3", {0, 61}},     {"F4", {0, 62}},    {"F5", {0, 63}},     {"F6", {0, 64}},    {"F7", {0, 65}},
    {"F8", {0, 66}},     {"F9", {0, 67}},    {"F10", {0, 68}},    {"HOME", {0, 71}},  {"UP", {0, 72}},
    {"PGUP", {0, 73}},   {"LEFT", {0, 75}},  {"RIGHT", {0, 77}},  {"END", {0, 79}},   {"DOWN", {0, 80}},
    {"PGDN", {0, 81}},
};

}  // namespace

std::optional<PcKey> keyByName(const std::string& name) {
    // Case is kept here, so "a" gives 97 and "A" gives 65; a control byte or one from 127 up gives
    // nothing.
    if (name.size() == 1) {
        unsigned char c = static_cast<unsigned char>(name[0]);
        if (c >= 32 && c < 127) return PcKey{c, 0};
        return std::nullopt;
    }
    std::string upper = name;
    // Taking each byte as unsigned char keeps toupper defined for bytes above 127. "ctrl-c"
    // becomes "CTRL-C" and gives {3, 0}.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    for (const Named& n : NAMES)
        if (upper == n.name) return n.key;
    return std::nullopt;
}

const char* keyNameHelp() {
    return "a printable character, RETURN, ESC, SPACE, BACKSPACE, F1-F10, UP, DOWN, LEFT, "
           "RIGHT, HOME, END, PGUP, PGDN, CTRL-C, CTRL-F or CTRL-T";
}

}  // namespace host
