#!/usr/bin/env bash
# Self-play soak: zuvik-engine selfplay on every board size, corner shape and variant,
# with small effort limits and at level 1. selfplay checks after every search that the
# board, the side to move, the piece counts and the positional sum are as before it, and
# stops with status 3 when one is not.
#   scripts/selfplay-soak.sh [GAMES_PER_SETTING] [LEVEL1_MOVES] [PROCESSES] [LEVEL1_EVERY]
# GAMES_PER_SETTING games (default 1) at effort limits 0 to 40 on each of the 294 settings,
# and one game at level 1 of at most LEVEL1_MOVES moves (default 4) on every LEVEL1_EVERY-th
# setting (default 1: all). PROCESSES runs side by side (default ZUVIK_JOBS), each on one thread.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/build.sh"
root="$ZUVIK_ROOT"
games="${1:-1}"
level1Moves="${2:-4}"
processes="${3:-$ZUVIK_JOBS}"
level1Every="${4:-1}"
# ZUVIK_BUILD_DIR runs another build's zuvik-engine (built as that folder is configured).
zuvik_build_given zuvik-engine
engine="$build/zuvik-engine"
logs="$(mktemp -d)"

jobs=()
n=0
for w in 4 5 6 7 8 9 10; do
  for h in 4 5 6 7 8 9 10; do
    for corner in 0 1; do
      for variant in normal kamikazi kingrace; do
        max=$((w * h / 4))
        men=$(( (n % 3 == 0) ? 1 + (n * 7) % max : 0 ))  # now and then a chosen count, else the usual
        menOption=""; [ "$men" -gt 0 ] && menOption="--men $men"
        iq=$(( (n * 13) % 41 ))
        jobs+=("$n --games $games --iq $iq --board ${w}x$h --corner $corner --variant $variant $menOption")
        if (( n % level1Every == 0 )); then
          jobs+=("$n.1 --games 1 --level 1 --max-moves $level1Moves --board ${w}x$h --corner $corner --variant $variant $menOption")
        fi
        n=$((n + 1))
      done
    done
  done
done

run_one() {  # tag, selfplay options...
    local tag="$1" status=0; shift
    "$ENGINE" selfplay --jobs 1 "$@" >"$LOGS/$tag.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "selfplay FAILED (status $status): $*" | tee -a "$LOGS/failures"
    fi
}
export -f run_one
export ENGINE="$engine" LOGS="$logs"
# One run per line; the options are plain words, so the shell may split them.
printf '%s\n' "${jobs[@]}" | xargs -d '\n' -P "$processes" -n 1 bash -c 'run_one $1' _

cat "$logs"/*.log | awk '
    /^games [0-9]+:/ { games += $2; sub(",", "", $4); sub(",", "", $6); black += $4; white += $6; unfinished += $8 }
    /^searches checked/ { searches += $3 }
    END { printf "selfplay totals: %d games (Black won %d, White %d, unfinished %d), %d searches checked\n",
                 games, black, white, unfinished, searches }'
if [ -s "$logs/failures" ]; then
    echo "selfplay soak: $(wc -l <"$logs/failures") runs failed; logs in $logs"
    exit 1
fi
echo "selfplay soak: ${#jobs[@]} runs over $n settings, no mismatch (logs in $logs)"
