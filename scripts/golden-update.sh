#!/usr/bin/env bash
# Remakes the expected files of the golden replays in tests/golden from the game as it is
# now. Run it when a change of the game legitimately alters a replay, look at the diff of
# the read-backs, and say so in the commit.
# Usage: scripts/golden-update.sh [BUILD_DIR] [NAME...]   (default: build, every replay)
set -eu

source "$(dirname "${BASH_SOURCE[0]}")/lib/build.sh"
root="$ZUVIK_ROOT"
build="$(zuvik_build_dir normal "${1:-$root/build}")"
[ $# -gt 0 ] && shift
zuvik_build normal -B "$build" -- zuvik golden-digest >/dev/null

if [ $# -eq 0 ]; then
    set -- $(cd "$root/tests/golden" && ls *.script | sed 's/\.script$//')
fi
for name in "$@"; do
    "$root/tests/golden/replay.sh" "$build/zuvik" "$name" --update
done
