// The machine's time base: the BIOS tick (timer channel 0 at its full count) and the
// adapter's vertical retrace, both as pure functions of the nanoseconds since power-on.
#pragma once
#include <cstdint>

namespace pc {

constexpr int64_t NS_PER_SECOND = 1'000'000'000;
constexpr int64_t PIT_CLOCK_HZ = 1193182;
constexpr int64_t TICK_DIVISOR = 65536;
constexpr int64_t RETRACE_LENGTH_NS = 1'250'000;  // about the vertical blank

// Where the virtual clock stops: a hundred years, far inside what its nanoseconds can
// count. Time added to it goes no further (a script's waits are refused long before).
constexpr int64_t VIRTUAL_CLOCK_END_NS = int64_t(100) * 365 * 24 * 3600 * NS_PER_SECOND;

// ns + more (more >= 0) on the virtual clock, never past its end.
constexpr int64_t virtualLater(int64_t ns, int64_t more) {
    return more >= VIRTUAL_CLOCK_END_NS - ns ? VIRTUAL_CLOCK_END_NS : ns + more;
}

// The display card the machine has. A CGA card and an EGA card driving its 350-line
// monitor refresh at about 60 Hz, a VGA card at 70 Hz in every mode the program uses.
enum class VideoCard { CGA, EGA, VGA };

constexpr int64_t retracePeriodNs(VideoCard card) {
    return card == VideoCard::VGA ? NS_PER_SECOND / 70 : NS_PER_SECOND / 60;
}

// Whole ticks elapsed at time ns (ns >= 0).
inline int64_t ticksAt(int64_t ns) {
    return int64_t(__int128(ns) * PIT_CLOCK_HZ / (__int128(TICK_DIVISOR) * NS_PER_SECOND));
}

// The first time after ns at which the tick count goes up to a multiple of step (1: at
// all), i.e. when the count's bits from log2(step) up change.
inline int64_t tickEdgeAfter(int64_t ns, int64_t step = 1) {
    __int128 next = (ticksAt(ns) / step + 1) * step;
    __int128 num = next * TICK_DIVISOR * NS_PER_SECOND;
    return int64_t((num + PIT_CLOCK_HZ - 1) / PIT_CLOCK_HZ);
}

// Retraces begin at every multiple of the period.
inline bool inRetrace(int64_t ns, int64_t periodNs) {
    return ns % periodNs < RETRACE_LENGTH_NS;
}

// How many retraces began in (from, to].
inline int64_t retracesBetween(int64_t from, int64_t to, int64_t periodNs) {
    return to / periodNs - from / periodNs;
}

// The first time after ns at which the retrace bit changes.
inline int64_t retraceEdgeAfter(int64_t ns, int64_t periodNs) {
    int64_t frameStart = ns - ns % periodNs;
    int64_t end = frameStart + RETRACE_LENGTH_NS;
    return ns < end ? end : frameStart + periodNs;
}

}  // namespace pc
