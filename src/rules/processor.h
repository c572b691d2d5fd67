// Hot code built twice: once for every processor of its family and once more for the newer
// ones, the processor choosing which runs when first asked. Built only for the newer ones (a
// compiler flag), a program stops with an illegal instruction on an older processor, or
// worse runs LZCNT there as BSR and counts wrong; so the newer code is reached only this way.
#pragma once
#include <atomic>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZUVIK_PROCESSOR_BUILDS 1
// A build that already targets the instructions has its code once.
#if !defined(__POPCNT__)
#define ZUVIK_DISPATCH_POPCNT 1
#endif
#if !(defined(__POPCNT__) && defined(__LZCNT__) && defined(__BMI__))
#define ZUVIK_DISPATCH_BIT_SCANS 1
#endif
#endif

// What the second build of each may use.
#define ZUVIK_POPCNT_TARGETS "popcnt"
#define ZUVIK_BIT_SCAN_TARGETS "popcnt,lzcnt,bmi"

// Every function defined between the two is built for those instructions.
#define ZUVIK_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define ZUVIK_BUILD_FOR(targets) \
    ZUVIK_PRAGMA(clang attribute push(__attribute__((target(targets))), apply_to = function))
#define ZUVIK_END_BUILD_FOR ZUVIK_PRAGMA(clang attribute pop)
#else
#define ZUVIK_BUILD_FOR(targets) ZUVIK_PRAGMA(GCC push_options) ZUVIK_PRAGMA(GCC target(targets))
#define ZUVIK_END_BUILD_FOR ZUVIK_PRAGMA(GCC pop_options)
#endif

namespace rules {

enum class Instructions : uint8_t {
    popcnt = 1,
    bitScans = 2,  // POPCNT, LZCNT and BMI1
};

namespace processor_detail {
constexpr uint8_t KNOWN = 0x80;
extern std::atomic<uint8_t> found;  // 0 until looked up, then KNOWN and what was found
uint8_t lookUp();
}  // namespace processor_detail

// Whether the second build of a hot path may run here. A relaxed load once looked up:
// callers ask at every call of a hot function.
inline bool processorHas(Instructions what) {
#ifdef ZUVIK_PROCESSOR_BUILDS
    uint8_t f = processor_detail::found.load(std::memory_order_relaxed);
    if (f == 0) f = processor_detail::lookUp();
    return (f & uint8_t(what)) != 0;
#else
    (void)what;
    return false;
#endif
}

// true: from now on every choice takes the build for every processor; false: the
// processor's own choice again. ZUVIK_PLAIN_BUILDS=1 in the environment starts with true.
// The tests run the plain builds on any processor this way; call it before any threads.
void usePlainBuilds(bool plain);

}  // namespace rules
