// User text quoted in a message: one line on any terminal, whatever bytes it holds.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace common {

// text with control bytes (NUL included) and bytes above 126 as \xNN, cut after most
// characters, so that a message stays one readable line.
inline std::string escapedText(std::string_view text, size_t most = 200) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == most) {
            out += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c > 126) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

// The same, quoted and cut after 60 characters: 'text'.
inline std::string shownText(std::string_view text) {
    return "'" + escapedText(text, 60) + "'";
}

}  // namespace common
