#!/usr/bin/env bash
# The bitboard check: zuvik-engine built with ZUVIK_CHECK_BITBOARD, which builds every move
# list of the search both from the shadow bitboard and from the cells and aborts on the
# first entry that differs (or a shadow that is out of step with its cells); perft's walk
# checks its capture test and first steps at every position against the cells' list.
#   scripts/check-bitboard.sh [PERFT_DEPTH] [BOARD_PERFT_DEPTH] [LEVEL1_EVERY] [PROCESSES]
# PROCESSES (default ZUVIK_JOBS) runs and threads side by side.
# perft PERFT_DEPTH (default 9) from the start, perft BOARD_PERFT_DEPTH (default 6) on
# every board size and corner shape, bench --quick, and the self-play soak on all 294
# settings with a level-1 game on every LEVEL1_EVERY-th (default 14). The full run:
#   scripts/check-bitboard.sh 11 8 1 4   and   build-check/zuvik-engine bench
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/build.sh"
root="$ZUVIK_ROOT"
depth="${1:-9}"
boardDepth="${2:-6}"
level1Every="${3:-14}"
processes="${4:-$ZUVIK_JOBS}"
build="$(zuvik_build_dir check-bitboard)"
zuvik_build check-bitboard -- zuvik-engine >/dev/null
engine="$build/zuvik-engine"

echo "== perft $depth from the start ($processes threads)"
"$engine" perft "$depth" --threads "$processes" | tail -n 1
echo "== perft $boardDepth on every board size and corner shape, $processes side by side"
for w in 4 5 6 7 8 9 10; do
  for h in 4 5 6 7 8 9 10; do
    for corner in 0 1; do
      echo "--board ${w}x$h --corner $corner"
    done
  done
done | xargs -d '\n' -P "$processes" -n 1 sh -c '"$0" perft "$1" $2 >/dev/null' "$engine" "$boardDepth"
echo "== bench --quick"
"$engine" bench --quick | grep '^nodes'
echo "== self-play soak"
ZUVIK_BUILD_DIR="$build" "$root/scripts/selfplay-soak.sh" 1 3 "$processes" "$level1Every"
echo "== bitboard check: no difference"
