#!/usr/bin/env bash
# The bounded reliability runs for CI: the monkey, the self-play soak, the bitboard check,
# the kill -9 loop, two copies at once (about 95 s: 10 rounds of 2 x 200 games), the attack
# scripts and the fuzzers. About 13 minutes on a 2-core machine after the normal build (the check, sanitizer and fuzz builds add their own compiles). Longer
# runs: scripts/monkey.sh, scripts/selfplay-soak.sh, scripts/check-bitboard.sh,
# scripts/kill-loop.sh, scripts/two-copies.sh, scripts/attack-scripts.sh, scripts/fuzz.sh.
#   ZUVIK_RELIABILITY_SCALE=N multiplies every time budget (default 1).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scale="${ZUVIK_RELIABILITY_SCALE:-1}"
cores="${ZUVIK_JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== monkey: the whole program under random input"
"$root/scripts/monkey.sh" $((90 * scale)) "$cores"

echo "== self-play soak: every board, corner shape and variant"
# One game at small effort limits on each of the 294 settings, and a short game at level 1
# on every 14th.
"$root/scripts/selfplay-soak.sh" "$scale" 3 "$cores" 14

echo "== bitboard check: the shadow bitboard's lists against the cell generator's"
ZUVIK_JOBS="$cores" "$root/scripts/check-bitboard.sh" 9 6 14 "$cores"

echo "== kill -9 during scripted games: the game in progress is never left broken, no game lost"
"$root/scripts/kill-loop.sh" 200 $((150 * scale)) "$root/build" "$cores"

echo "== two copies with one data folder: every game of both kept"
"$root/scripts/two-copies.sh" 200 10

echo "== attack scripts: random hostile scripts on the sanitizer build of the script host"
ZUVIK_JOBS="$cores" "$root/scripts/attack-scripts.sh" $((45 * scale))

echo "== fuzzers: FEN reader, script reader, move sequences with the search, PDN reader and replay"
"$root/scripts/fuzz.sh" $((30 * scale)) -1 "$cores"

echo "== reliability runs passed"
