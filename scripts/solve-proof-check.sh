#!/usr/bin/env bash
# The proof search against the other searches: every set-up docs/SOLVED.md gives a value
# for (win in N, loss in N, draw) found by the compact search or the whole table, solved
# again by `zuvik-engine solve --search proof`, and the two values compared, moves and all.
# Writes OUT/proof-check.tsv: board, corner, variant, the docs' value, the proof search's,
# agree (yes/no), seconds, nodes.
# Usage: scripts/solve-proof-check.sh [--threads T] [--max-memory MB] [--max-time S]
#                                     [--endgame P] [--out DIR] [--build DIR] [--docs FILE]
#   --endgame P  the proof search's endgame tables (default 4 pieces: small, so that the
#                search, not the tables, finds the value on the small boards)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build" out="" threads=2 max_memory=2000 max_time=600 endgame=4 docs="$root/docs/SOLVED.md"
source "$root/scripts/lib/options.sh"
zuvik_options solve-proof-check "threads max-memory max-time out build docs endgame" "" "$@"
[ ${#zuvik_args[@]} -eq 0 ] || { echo "solve-proof-check: unknown argument ${zuvik_args[0]}" >&2; exit 2; }
engine="$build/zuvik-engine"
[ -x "$engine" ] || { echo "solve-proof-check: no $engine: build the zuvik-engine target first" >&2; exit 1; }
out="${out:-$build/solve-proof-check}"
mkdir -p "$out"
: >"$out/proof-check.tsv"
# The rows of the section "The set-ups": | board | corner | variant | men | value | ...,
# but for those its commands solved by the proof search itself.
proof_rows=$(sed -n 's/^zuvik-engine solve --board \([0-9x]*\) --variant \([a-z]*\) --corner \([01]\) .*--search proof.*/\1 \3 \2/p' "$docs")
awk -F ' [|] ' -v skip="$proof_rows" 'BEGIN { n = split(skip, s, "\n"); for (i = 1; i <= n; i++) proof[s[i]] = 1 }
    /^## / { inside = ($0 == "## The set-ups") }
    inside && /^[|] [0-9]+x[0-9]+ [|] [01] [|] / && ($5 ~ /^(win in [0-9]+|loss in [0-9]+|draw)$/) {
    sub(/^[|] /, "", $1); if (!(($1 " " $2 " " $3) in proof)) print $1, $2, $3, $5 }' "$docs" | sort -u -k1,3 |
    while read -r board corner variant exact; do
        options="--board $board --variant $variant --corner $corner --threads $threads --max-memory $max_memory --max-time $max_time --endgame $endgame"
        name="$board-$variant-$corner"
        # shellcheck disable=SC2086
        "$engine" solve --search proof $options >"$out/$name.txt" 2>&1 </dev/null || true
        proof=$(sed -n 's/^value //p' "$out/$name.txt")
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
