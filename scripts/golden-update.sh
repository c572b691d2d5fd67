#!/bin/sh
# Remakes the expected files of the golden replays in tests/golden from the game as it is
# now. Run it when a change of the game legitimately alters a replay, look at the diff of
# the read-backs, and say so in the commit.
# Usage: scripts/golden-update.sh [BUILD_DIR] [NAME...]   (default: build, every replay)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" 2>/dev/null && pwd || echo "${1:-$root/build}")
[ $# -gt 0 ] && shift
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j4 --target zuvik golden-digest

if [ $# -eq 0 ]; then
    set -- $(cd "$root/tests/golden" && ls *.script | sed 's/\.script$//')
fi
for name in "$@"; do
    "$root/tests/golden/replay.sh" "$build/zuvik" "$name" --update
done
