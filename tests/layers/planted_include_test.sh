#!/usr/bin/env bash
# The layer check on a copy of the tree: it passes on the copy as it is, then fails, naming
# each file, once upward includes are planted in a file only the web build compiles, in a
# rules file and in a host header the page shares, and once a file sits in a folder that no
# layer holds.
#   tests/layers/planted_include_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/src" "$source_dir/cmake" "$source_dir/scripts" "$work/"

if ! "$work/scripts/check-layers.sh" >"$work/clean.log" 2>&1; then
    cat "$work/clean.log"
    echo "FAIL: the check fails on the unplanted copy" >&2
    exit 1
fi

echo '#include "play/game.h"' >>"$work/src/host/web/web_speaker.cpp"
echo '#include "app/title.h"' >>"$work/src/rules/random.cpp"
echo '#include "host/png_file.h"' >>"$work/src/host/readback.h"
mkdir "$work/src/lost" && echo '#include "rules/board.h"' >"$work/src/lost/stray.cpp"
if "$work/scripts/check-layers.sh" >"$work/planted.log" 2>&1; then
    cat "$work/planted.log"
    echo "FAIL: the check passes with upward includes planted" >&2
    exit 1
fi
cat "$work/planted.log"
status=0
for expected in \
    'src/host/web/web_speaker.cpp includes "play/game.h" (layer play), which the web layer' \
    'src/rules/random.cpp includes "app/title.h" (layer app), which the rules layer' \
    'src/host/readback.h includes "host/png_file.h" (layer host_native), which the host layer' \
    'src/lost/stray.cpp: no layer'; do
    grep -qF "$expected" "$work/planted.log" || { echo "FAIL: not reported: $expected" >&2; status=1; }
done
# Nothing else is reported: the planted lines are the only faults.
[ "$(grep -c '^check-layers: src/' "$work/planted.log")" = 4 ] || { echo "FAIL: more than the planted faults reported" >&2; status=1; }
exit $status
