#!/usr/bin/env bash
# The search benchmark: zuvik-engine bench (node signature, positions per second) with its
# peak memory, and, when the peer engine is set up in /tmp/peers, the peer's player at
# depth 10 run right after it on the same machine.
#   scripts/bench-search.sh [build directory] [bench options, e.g. --quick]
set -eu
source "$(dirname "${BASH_SOURCE[0]}")/lib/build.sh"
"$ZUVIK_ROOT/scripts/install-deps.sh" release
at=(); [ $# -eq 0 ] || at=(-B "$1")
build="$(zuvik_build_dir release "${1:-}")"
[ $# -eq 0 ] || shift
zuvik_build release "${at[@]}" -- zuvik-engine >/dev/null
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
