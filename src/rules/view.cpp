// The installed view and the quiet one.
#include "rules/view.h"

#include <cstdio>
#include <cstdlib>

#include "rules/quiet_view.h"
#include "rules/random.h"

namespace rules {

namespace {

QuietView& quietView() {
    static QuietView quiet;
    return quiet;
}

View* installed = nullptr;

}  // namespace

View& view() {
    return installed != nullptr ? *installed : quietView();
}

void installView(View& v) {
    installed = &v;
}

void installQuietView() {
    installed = nullptr;
}

QuietView::QuietView() : start_(std::chrono::steady_clock::now()) {}

void QuietView::randomTones() {
    for (int i = 0; i < 5; ++i) nextRandom();
}

void QuietView::illegalComputerMove(const char* message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", message);
    std::exit(1);
}

int32_t QuietView::searchTicks(uint64_t) {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    return int32_t(us * 1193182 / 65536 / 1000000);
}

}  // namespace rules
