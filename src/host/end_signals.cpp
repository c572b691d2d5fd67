/*
 * Blocks SIGHUP and SIGTERM and hands them to a detached thread, which runs close at the first one
 * and then keeps swallowing the rest until the process ends.
 */
#include "host/end_signals.h"

#include <pthread.h>
#include <signal.h>

#include <thread>

namespace host {

void endOnSignals(std::function<void()> close) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGTERM);
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
    std::thread([set, close = std::move(close)] {
        int received = 0;
        while (sigwait(&set, &received) != 0) {
        }
        close();
        for (;;) sigwait(&set, &received);
    }).detach();
}

}  // namespace host
