#include "rules/processor.h"

#include <cstdlib>
#include <cstring>

#ifdef ZUVIK_PROCESSOR_BUILDS
#include <cpuid.h>
#endif

namespace rules {

namespace processor_detail {

std::atomic<uint8_t> found{0};

namespace {

uint8_t whatTheProcessorHas() {
    uint8_t has = 0;
#ifdef ZUVIK_PROCESSOR_BUILDS
    // From cpuid itself: not every compiler's __builtin_cpu_supports knows LZCNT, which is
    // the extended leaf's ABM bit (on Intel too).
    unsigned a = 0, b = 0, c = 0, d = 0;
    const bool popcnt = __get_cpuid(1, &a, &b, &c, &d) && (c & bit_POPCNT) != 0;
    const bool lzcnt = __get_cpuid(0x80000001u, &a, &b, &c, &d) && (c & bit_ABM) != 0;
    const bool bmi = __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_BMI) != 0;
    if (popcnt) has |= uint8_t(Instructions::popcnt);
    if (popcnt && lzcnt && bmi) has |= uint8_t(Instructions::bitScans);
#endif
    return has;
}

}  // namespace

uint8_t lookUp() {
    const char* plain = std::getenv("ZUVIK_PLAIN_BUILDS");
    const uint8_t f =
        uint8_t(KNOWN | (plain != nullptr && std::strcmp(plain, "1") == 0 ? 0 : whatTheProcessorHas()));
    // Threads that look at once all find the same.
    found.store(f, std::memory_order_relaxed);
    return f;
}

}  // namespace processor_detail

void usePlainBuilds(bool plain) {
    using namespace processor_detail;
    found.store(plain ? KNOWN : uint8_t(0), std::memory_order_relaxed);
}

}  // namespace rules
