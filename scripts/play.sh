#!/usr/bin/env bash
# Installs what building and running the window game needs, builds the game and zuvik-engine
# (with their man pages, so `cmake --install build` works) and starts the game.
# Options go to zuvik.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/build.sh"
"$ZUVIK_ROOT/scripts/install-deps.sh" play
# A build/ that test.sh made keeps its tests; otherwise it has none, so the play set (no
# googletest) is enough.
tests=OFF
grep -qx "ZUVIK_TESTS:BOOL=ON" "$ZUVIK_ROOT/build/CMakeCache.txt" 2>/dev/null && tests=ON
zuvik_build normal -DZUVIK_TESTS=$tests -- zuvik zuvik-engine man-pages
exec "$ZUVIK_ROOT/build/zuvik" "$@"
