// User text quoted in a message: one line on any terminal, whatever bytes it holds.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace common {

// 'text' with control bytes (NUL included) and bytes above 126 as \xNN, cut after 60
// characters, so that a message stays one readable line.
inline std::string shownText(std::string_view text) {
    constexpr size_t MOST = 60;
    std::string out = "'";
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == MOST) {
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
    return out + "'";
}

}  // namespace common
