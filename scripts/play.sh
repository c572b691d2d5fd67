#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Options go to zuvik.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${ZUVIK_JOBS:-$(nproc)}"
"$root/scripts/install-deps.sh"
# Only the game is built; the tests stay configured, so test.sh can use the same build/.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$jobs" --target zuvik
exec "$root/build/zuvik" "$@"
