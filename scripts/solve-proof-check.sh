#!/usr/bin/env bash
# The proof search against the exact values: every set-up docs/SOLVED.md gives an exact
# value for (win in N, loss in N, draw: the compact search or the whole table), solved
# again by `zuvik-engine solve --search proof`, and the two values compared (win, loss or
# draw: the proof search does not count the moves). Writes OUT/proof-check.tsv: board,
# corner, variant, exact value, proof search's value, agree (yes/no), seconds, nodes.
# Usage: scripts/solve-proof-check.sh [--threads T] [--max-memory MB] [--max-time S]
#                                     [--endgame P] [--out DIR] [--build DIR] [--docs FILE]
#   --endgame P  the proof search's endgame tables (default 4 pieces: small, so that the
#                search, not the tables, finds the value on the small boards)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build" out="" threads=2 max_memory=2000 max_time=600 endgame=4 docs="$root/docs/SOLVED.md"
while [ $# -gt 0 ]; do
    case "$1" in
        --threads) threads="$2"; shift ;;
        --max-memory) max_memory="$2"; shift ;;
        --max-time) max_time="$2"; shift ;;
        --out) out="$2"; shift ;;
        --build) build="$2"; shift ;;
        --docs) docs="$2"; shift ;;
        --endgame) endgame="$2"; shift ;;
        *) echo "solve-proof-check: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
engine="$build/zuvik-engine"
[ -x "$engine" ] || { echo "solve-proof-check: no $engine: build the zuvik-engine target first" >&2; exit 1; }
out="${out:-$build/solve-proof-check}"
mkdir -p "$out"
: >"$out/proof-check.tsv"
# The rows of the set-ups' tables: | board | corner | variant | men | value | ...
awk -F ' [|] ' '/^[|] [0-9]+x[0-9]+ [|] [01] [|] / && ($5 ~ /^(win in|loss in|draw)/) {
    sub(/^[|] /, "", $1); print $1, $2, $3, $5 }' "$docs" | sort -u -k1,3 |
    while read -r board corner variant value; do
        exact=${value%% *}
        options="--board $board --variant $variant --corner $corner --threads $threads --max-memory $max_memory --max-time $max_time --endgame $endgame"
        name="$board-$variant-$corner"
        # shellcheck disable=SC2086
        "$engine" solve --search proof $options >"$out/$name.txt" 2>&1 </dev/null || true
        proof=$(sed -n 's/^value \([a-z]*\) .*/\1/p' "$out/$name.txt")
        proof=${proof:-stopped}
        agree=no
        [ "$proof" = "$exact" ] && agree=yes
        seconds=$(sed -n 's/^time \([0-9.]*\) s/\1/p' "$out/$name.txt" | tail -1)
        nodes=$(sed -n 's/^search proof: \([0-9]*\) nodes.*/\1/p' "$out/$name.txt")
        printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$board" "$corner" "$variant" "$exact" "$proof" "$agree" \
            "$seconds" "$nodes" | tee -a "$out/proof-check.tsv"
    done
# The loop ran in a pipe's subshell: the verdict from what it wrote.
! cut -f 6 "$out/proof-check.tsv" | grep -qv yes
