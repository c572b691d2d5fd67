#!/usr/bin/env bash
# Installs what is missing, checks the include direction and the format, builds and runs
# every test: a normal build, the whole suite again with AddressSanitizer and
# UndefinedBehaviorSanitizer, the host tests (the program and host threads) and two searches
# at once with ThreadSanitizer, the web page in headless Chromium, then bounded reliability runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${ZUVIK_JOBS:-$(nproc)}"
"$root/scripts/install-deps.sh"

# Tests never need a screen or a sound card.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

build() {  # dir, cmake options...
    local dir="$1"; shift
    # Tests on, whatever an earlier configure of the same folder chose.
    cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUVIK_TESTS=ON "$@" >/dev/null
    cmake --build "$root/$dir" -j"$jobs"
}

echo "== layers and format"
"$root/scripts/check-layers.sh"
"$root/scripts/check-format.sh"

echo "== normal build"
build build
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
build build-asan -DZUVIK_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs"

echo "== ThreadSanitizer (host tests, two searches at once)"
cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUVIK_TSAN=ON >/dev/null
cmake --build "$root/build-tsan" -j"$jobs" --target test_host test_engine
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$root/build-tsan/tests/test_host"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$root/build-tsan/tests/test_engine" \
    --gtest_filter='ConcurrentSearch.*'

echo "== web page: emscripten build, then the page in headless Chromium"
"$root/scripts/web.sh" --build-only "$root/build-web"
npm ci --prefix "$root/tests/web" --no-audit --no-fund --loglevel=error
CI=true node --test-reporter=tap "$root/tests/web/page_test.mjs" "$root/build-web" </dev/null

echo "== reliability: monkey, self-play soak, attack scripts, fuzzers (bounded)"
ZUVIK_JOBS="$jobs" "$root/scripts/reliability.sh"

echo "== all tests passed"
