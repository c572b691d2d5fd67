#!/usr/bin/env bash
# The two answers side by side on every board where both run: the board's whole table,
# solved by passes over every position, against the search from the set-up and from N
# positions at random spread over the materials (zuvik-engine solve --check N: the graph
# search and the compact one with no tables, the compact one and the proof search with
# endgame tables as leaves); then the same with a planted fault (one material's wins made
# losses) in the whole table, and again with one in the endgame tables the two searches
# with leaves read: each must be caught (the second by those two searches alone). Writes
# OUT/check.tsv: board, corner, variant, positions checked, agreeing, disagreeing, whether
# each planted fault was caught (table, leaves), seconds.
# Usage: scripts/solve-check.sh [--count N] [--threads T] [--max-memory MB] [--out DIR]
#                               [--build DIR] [BOARD...]   (default: every board below)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build" out="" count=10000 threads=4 max_memory=6000
source "$root/scripts/lib/options.sh"
zuvik_options solve-check "count threads max-memory out build" "" "$@"
boards=(${zuvik_args[@]+"${zuvik_args[@]}"})
engine="$build/zuvik-engine"
[ -x "$engine" ] || { echo "solve-check: no $engine: build the zuvik-engine target first" >&2; exit 1; }
out="${out:-$build/solve-check}"
mkdir -p "$out"
# The boards whose whole table (the default men) this machine holds.
[ ${#boards[@]} -gt 0 ] || boards=(4x4 4x5 5x4 5x5 6x4 7x4 6x5 4x6 7x5)
: >"$out/check.tsv"
status=0
for board in "${boards[@]}"; do
    for variant in normal kamikazi kingrace; do
        for corner in 0 1; do
            options="--board $board --variant $variant --corner $corner --threads $threads --max-memory $max_memory"
            start=$(date +%s.%N)
            # shellcheck disable=SC2086
            "$engine" solve --check "$count" $options >"$out/$board-$variant-$corner.txt" 2>&1 || true
            # shellcheck disable=SC2086
            "$engine" solve --check "$count" --plant-fault $options >"$out/$board-$variant-$corner.fault.txt" 2>&1 || true
            # shellcheck disable=SC2086
            "$engine" solve --check "$count" --plant-leaf-fault $options >"$out/$board-$variant-$corner.leaf.txt" 2>&1 || true
            end=$(date +%s.%N)
            line=$(grep '^checked ' "$out/$board-$variant-$corner.txt" || echo "checked ? positions: ? agree, ? disagree")
            checked=$(echo "$line" | sed 's/^checked \([0-9?]*\) .*/\1/')
            agree=$(echo "$line" | sed 's/.*: \([0-9?]*\) agree.*/\1/')
            disagree=$(echo "$line" | sed 's/.*, \([0-9?]*\) disagree.*/\1/')
            caught=no
            if grep -q '^disagree: ' "$out/$board-$variant-$corner.fault.txt"; then caught=yes; fi
            if ! grep -q '^planted: ' "$out/$board-$variant-$corner.fault.txt"; then caught="nothing to plant"; fi
            # The leaves' fault: caught by the search that reads them, and by it alone.
            leaf=no
            if grep -Eq 'disagree by search: graph 0, compact 0, compact with endgames [1-9][0-9]*, proof with endgames [1-9]' \
                "$out/$board-$variant-$corner.leaf.txt"; then leaf=yes; fi
            if ! grep -q '^planted in the endgame tables: ' "$out/$board-$variant-$corner.leaf.txt"; then
                leaf="nothing to plant"
            fi
            printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%.1f\n' "$board" "$corner" "$variant" "$checked" "$agree" \
                "$disagree" "$caught" "$leaf" "$(echo "$end - $start" | bc -l)" | tee -a "$out/check.tsv"
            if [ "$disagree" != 0 ] || [ "$caught" = no ] || [ "$leaf" = no ]; then status=1; fi
        done
    done
done
exit $status
