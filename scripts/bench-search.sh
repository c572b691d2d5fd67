#!/bin/sh
# The search benchmark: zuvik-engine bench (node signature, positions per second) with its
# peak memory, and, when the peer engine is set up in /tmp/peers, the peer's player at
# depth 10 run right after it on the same machine.
#   scripts/bench-search.sh [build directory] [bench options, e.g. --quick]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build-bench"}
[ $# -gt 0 ] && shift
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZUVIK_TESTS=OFF >/dev/null
cmake --build "$build" -j8 --target zuvik-engine >/dev/null
echo "== zuvik-engine bench $*"
if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "peak resident memory %M KiB" "$build/zuvik-engine" bench "$@"
else
    "$build/zuvik-engine" bench "$@"
fi
if [ -d /tmp/peers/node_modules ] && command -v node >/dev/null; then
    echo "== peer: node ai.js 10"
    (cd /tmp/peers && node ai.js 10)
else
    echo "(peer not set up: cp -r shared/peers /tmp/peers && cd /tmp/peers && npm install --no-audit --no-fund)"
fi
