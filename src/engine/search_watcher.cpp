// The quiet watcher.
#include "engine/search_watcher.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

QuietWatcher::QuietWatcher() : start_(std::chrono::steady_clock::now()) {}

// Flushing first puts pending output ahead of the message; the call never returns.
void QuietWatcher::illegalComputerMove(const char* message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", message);
    std::exit(1);
}

// Ignores the work count and goes by real time, about 18.2 ticks a second: 1,000,000 microseconds
// give 18.
int32_t QuietWatcher::searchTicks(uint64_t) {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    return int32_t(us * 1193182 / 65536 / 1000000);
}

// Built on the first call, which also starts its tick count.
SearchWatcher& quietWatcher() {
    static QuietWatcher quiet;
    return quiet;
}

}  // namespace engine
