#include "solve/placement.h"

#include <bit>

namespace solve {

namespace {

struct Binomials {
    uint64_t c[65][65] = {};
    Binomials() {
        for (int n = 0; n <= 64; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= n; ++k) c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
        }
    }
};
const Binomials binomials;

}  // namespace

uint64_t choose(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    return binomials.c[n][k];
}

uint64_t rankPlacement(uint64_t chosen, uint64_t free) {
    // Each chosen square's position among the free ones is the count of free squares below it.
    uint64_t rank = 0;
    int taken = 0;
    for (uint64_t c = chosen; c; c &= c - 1) {
        const uint64_t below = (c & -c) - 1;
        rank += choose(std::popcount(free & below), ++taken);
    }
    return rank;
}

uint64_t placementAt(uint64_t rank, int k, uint64_t free) {
    // The free squares by position, highest first: the k-th piece stands at the highest
    // position whose count still fits the rank.
    int positions[64];
    int n = 0;
    for (uint64_t f = free; f; f &= f - 1) positions[n++] = std::countr_zero(f);
    uint64_t chosen = 0;
    int p = n - 1;
    for (int i = k; i >= 1; --i) {
        while (choose(p, i) > rank) --p;
        rank -= choose(p, i);
        chosen |= uint64_t(1) << positions[p];
        --p;
    }
    return chosen;
}

}  // namespace solve
