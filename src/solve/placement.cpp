#include "solve/placement.h"

#include <bit>

#include "rules/bits.h"
#include "rules/processor.h"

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

namespace {

namespace portable {
int count(uint64_t bits) {
    return rules::countBits(bits);
}
#include "solve/placement.inc"
}  // namespace portable

// Numbering positions is most of what solving the tables does, and counting bits most of
// the numbering: processors with POPCNT get a build of it of their own.
#ifdef ZUVIK_DISPATCH_POPCNT
ZUVIK_BUILD_FOR(ZUVIK_POPCNT_TARGETS)
namespace withPopcnt {
int count(uint64_t bits) {
    return __builtin_popcountll(bits);
}
#include "solve/placement.inc"
}  // namespace withPopcnt
ZUVIK_END_BUILD_FOR
#endif

}  // namespace

#ifdef ZUVIK_DISPATCH_POPCNT
#define ZUVIK_PLACEMENT(call) \
    (rules::processorHas(rules::Instructions::popcnt) ? withPopcnt::call : portable::call)
#else
#define ZUVIK_PLACEMENT(call) portable::call
#endif

uint64_t rankPlacement(uint64_t chosen, uint64_t free) {
    return ZUVIK_PLACEMENT(rankPlacement(chosen, free));
}

uint64_t placementAt(uint64_t rank, int k, uint64_t free) {
    return ZUVIK_PLACEMENT(placementAt(rank, k, free));
}

uint64_t placementIndex(const Geometry& g, const Material& m, const Pos& p) {
    return ZUVIK_PLACEMENT(placementIndex(g, m, p));
}

Pos placementPosition(const Geometry& g, const Material& m, uint64_t index) {
    return ZUVIK_PLACEMENT(placementPosition(g, m, index));
}

}  // namespace solve
