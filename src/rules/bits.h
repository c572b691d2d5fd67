// Counting the bits set in a word, on processors with a popcount instruction and without.
#pragma once
#include <bit>
#include <cstdint>

namespace rules {

// On x86-64, std::popcount is one instruction only where the build targets processors that
// have it; for the others (a package's) it is a library call. This counts inline there
// instead: hot code calls it at every node.
inline int countBits(uint64_t x) {
#if defined(__x86_64__) && !defined(__POPCNT__)
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return int((x * 0x0101010101010101u) >> 56);
#else
    return std::popcount(x);
#endif
}

}  // namespace rules
