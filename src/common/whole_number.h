// The one reader of whole numbers typed by a user: options of both programs, script lines.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// Digits only, with a leading '-' where the range goes below 0: no '+', no spaces, no
// other base. False when the text is anything else or the number lies outside low..high.
inline bool readWholeNumber(std::string_view text, int64_t low, int64_t high, int64_t& value) {
    const bool negative = !text.empty() && text[0] == '-' && low < 0;
    if (negative) text.remove_prefix(1);
    if (text.empty()) return false;
    const int64_t limit = negative ? -low : high;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > limit) return false;
    }
    value = negative ? -v : v;
    return value >= low && value <= high;
}

template <typename Int>
bool readWholeNumber(std::string_view text, int64_t low, int64_t high, Int& value) {
    int64_t v = 0;
    if (!readWholeNumber(text, low, high, v)) return false;
    value = Int(v);
    return true;
}

// "--iq takes a whole number from 0 to 32767"
inline std::string wholeNumberRange(std::string_view what, int64_t low, int64_t high) {
    return std::string(what) + " takes a whole number from " + std::to_string(low) + " to " +
           std::to_string(high);
}

}  // namespace common
