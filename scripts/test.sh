#!/usr/bin/env bash
# Installs what is missing, checks the include direction and the format, builds and runs
# every test: a normal build, the whole suite again with AddressSanitizer and
# UndefinedBehaviorSanitizer, the host tests (the program and host threads), the threaded
# commands and two searches at once with ThreadSanitizer, a release build, the web page's server, the page in headless Chromium and
# Firefox, the Debian package, then bounded reliability runs. A warning in the program's
# own code fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/build.sh"
root="$ZUVIK_ROOT"
jobs="$ZUVIK_JOBS"
"$root/scripts/install-deps.sh" test

# Tests never need a screen or a sound card.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# npm ci only when the lock file or what is in node_modules changed since the last one, so a
# run with nothing new never needs the registry; one that drops the connection is tried again.
npm_ci() {  # folder
    local dir="$1" stamp want try
    stamp="$dir/node_modules/.zuvik-installed"
    # Before the first install node_modules is missing; that must not end the run (pipefail).
    want="$( { cat "$dir/package-lock.json" "$dir/node_modules/.package-lock.json" 2>/dev/null || true; } | sha256sum)"
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && return 0
    for try in 1 2 3; do
        if npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error \
               --fetch-retries=4 --fetch-retry-mintimeout=5000 --fetch-retry-maxtimeout=60000; then
            cat "$dir/package-lock.json" "$dir/node_modules/.package-lock.json" | sha256sum >"$stamp"
            return 0
        fi
        echo "test: npm ci failed (try $try of 3)" >&2
        sleep $((try * 15))
    done
    return 1
}

echo "== layers and format"
"$root/scripts/check-layers.sh"
"$root/scripts/check-format.sh"

echo "== normal build"
zuvik_build normal -DZUVIK_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
zuvik_build asan
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs"

echo "== ThreadSanitizer (host tests, zuvik-engine's threaded commands, two searches at once, the solver's threads)"
zuvik_build tsan -- test_host test_verify test_cli test_engine test_solve zuvik-engine
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$root/build-tsan/tests/test_host"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$root/build-tsan/tests/test_verify" --gtest_filter='Perft.Threads*'
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$root/build-tsan/tests/test_cli" --gtest_filter='*Perft*:*Jobs*'
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$root/build-tsan/tests/test_engine" --gtest_filter='ConcurrentSearch.*'
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$root/build-tsan/tests/test_solve"

echo "== release build: the programs as the bench builds them (clang, with its profile), free of warnings"
zuvik_build release -DZUVIK_WERROR=ON -- zuvik zuvik-engine >/dev/null
# The suite runs on the GCC builds; the release binary is another compiler's, so its search
# must still give the bench's signature.
for want in "--quick:nodes 233569" "--full:nodes 16948429"; do
    mode="${want%%:*}"
    [ "$mode" = --full ] && mode=
    signature="$("$root/build-bench/zuvik-engine" bench $mode | grep '^nodes ')"
    if [ "$signature" != "${want#*:}" ]; then
        echo "test: the release build's bench ${mode:-(full)} gives '$signature', not '${want#*:}'" >&2
        exit 1
    fi
done

echo "== web page: emscripten build, its server, then the page in headless Chromium and Firefox"
"$root/scripts/web.sh" --build-only "$root/build-web"
npm_ci "$root/tests/web"
node --test --test-reporter=tap "$root/tests/web/serve_test.mjs" </dev/null
for browser in chromium firefox; do
    echo "-- the page in $browser"
    CI=true ZUVIK_BROWSER=$browser node --test-reporter=tap "$root/tests/web/page_test.mjs" "$root/build-web" </dev/null
done

echo "== Debian package: built, checked by lintian, installed, run and purged"
"$root/scripts/package-test.sh"

echo "== reliability: monkey, self-play soak, attack scripts, fuzzers (bounded)"
"$root/scripts/reliability.sh"

echo "== all tests passed"
