// What a solve may spend, and how it stops when it would spend more.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace solve {

struct Limits {
    uint64_t maxBytes = uint64_t(4) << 30;
    double maxSeconds = 0;  // 0: no limit
    int threads = 1;
};

// The clock and the reason to stop, shared by the threads of one solve.
class Budget {
public:
    explicit Budget(const Limits& limits) : limits_(limits), start_(std::chrono::steady_clock::now()) {}
    const Limits& limits() const { return limits_; }
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    // True once the time is up (and from then on).
    bool outOfTime() {
        if (stopped_.load(std::memory_order_relaxed)) return true;
        if (limits_.maxSeconds > 0 && seconds() > limits_.maxSeconds) stopped_.store(true);
        return stopped_.load(std::memory_order_relaxed);
    }
    bool fits(uint64_t bytes) const { return bytes <= limits_.maxBytes; }

private:
    Limits limits_;
    std::chrono::steady_clock::time_point start_;
    std::atomic<bool> stopped_{false};
};

// Runs work(thread) on the given number of threads (the caller's being one of them).
void onThreads(int threads, const std::function<void(int)>& work);

}  // namespace solve
