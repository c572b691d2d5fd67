/*
 * Runs one job on several threads: the caller takes number 0, then waits for the rest.
 */
#include "solve/limits.h"

#include <thread>
#include <vector>

namespace solve {

void onThreads(int threads, const std::function<void(int)>& work) {
    std::vector<std::thread> others;
    for (int t = 1; t < threads; ++t) others.emplace_back(work, t);
    work(0);
    for (std::thread& t : others) t.join();
}

}  // namespace solve
