#!/usr/bin/env bash
# Solves the set-up of every small board (each variant, both corner shapes, the default
# men) and writes one line of figures a solve to OUT/results.tsv, with each run's output
# beside it. Each board is solved by the search first; where that stops at its limits,
# by the board's whole table (kept in OUT/tables) when that fits; where that does not
# either, by the proof search (the value without its number of moves).
# Usage: scripts/solve-all.sh [--frontier] [--jobs J] [--threads T] [--max-time S]
#                             [--max-memory MB] [--out DIR] [--build DIR]
#   --frontier  the next shapes instead (7x7, 8x6, 6x8)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build" out="" jobs=2 threads=4 max_time=600 max_memory=6000 frontier=0
source "$root/scripts/lib/options.sh"
zuvik_options solve-all "jobs threads max-time max-memory out build" "frontier" "$@"
[ ${#zuvik_args[@]} -eq 0 ] || { echo "solve-all: unknown argument ${zuvik_args[0]}" >&2; exit 2; }
engine="$build/zuvik-engine"
[ -x "$engine" ] || { echo "solve-all: no $engine: build the zuvik-engine target first" >&2; exit 1; }
out="${out:-$build/solve-all}"
mkdir -p "$out/runs"

# Every W x H with both sides 4..6, or with at most 18 playable squares in a corner shape.
shapes() {
    if [ "$frontier" = 1 ]; then
        echo 7x7 8x6 6x8
        return
    fi
    for w in 4 5 6 7 8 9 10; do
        for h in 4 5 6 7 8 9 10; do
            local playable=$(((w * h + 1) / 2))
            if { [ "$w" -le 6 ] && [ "$h" -le 6 ]; } || [ "$playable" -le 18 ]; then echo "${w}x${h}"; fi
        done
    done
}

run_one() {  # board variant corner
    local board=$1 variant=$2 corner=$3
    local name="$board-$variant-corner$corner"
    local options="--board $board --variant $variant --corner $corner --threads $threads --max-time $max_time --max-memory $max_memory"
    # The walk alone first (without --search the engine would go on to the proof search itself).
    local command="zuvik-engine solve $options"
    # shellcheck disable=SC2086
    "$engine" solve $options --search compact >"$out/runs/$name.txt" 2>&1 || true
    if grep -q '^stopped: ' "$out/runs/$name.txt"; then
        mkdir -p "$out/tables"
        command="zuvik-engine solve $options --table DIR"
        # shellcheck disable=SC2086
        "$engine" solve $options --table "$out/tables" >"$out/runs/$name.table.txt" 2>&1 || true
        if grep -q '^value ' "$out/runs/$name.table.txt"; then
            mv "$out/runs/$name.table.txt" "$out/runs/$name.txt"
        else
            # Both stopped: the proof search (the value alone) from the set-up.
            # shellcheck disable=SC2086
            "$engine" solve $options --search proof >"$out/runs/$name.proof.txt" 2>&1 || true
            if grep -q '^value ' "$out/runs/$name.proof.txt"; then
                mv "$out/runs/$name.proof.txt" "$out/runs/$name.txt"
                command="zuvik-engine solve $options --search proof"
            else
                # All three stopped: say how far each got.
                sed -n 's/^stopped: /stopped (table): /p' "$out/runs/$name.table.txt" >>"$out/runs/$name.txt"
                sed -n 's/^stopped: /stopped (proof search): /p' "$out/runs/$name.proof.txt" >>"$out/runs/$name.txt"
                command="zuvik-engine solve $options"
            fi
        fi
    fi
    local value line time memory positions
    value=$(sed -n 's/^value //p; s/^stopped: /stopped: /p; s/^stopped (table): /stopped (table): /p; s/^stopped (proof search): /stopped (proof search): /p' "$out/runs/$name.txt" | paste -sd ';' -)
    line=$(sed -n 's/^line //p' "$out/runs/$name.txt")
    time=$(sed -n 's/^time //p' "$out/runs/$name.txt" | head -1)
    memory=$(sed -n 's/^memory //p' "$out/runs/$name.txt" | head -1)
    positions=$(sed -n 's/^positions //p' "$out/runs/$name.txt")
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$board" "$corner" "$variant" "$value" "$line" "$time" \
        "$memory" "$positions" "$command" >"$out/runs/$name.tsv"
    echo "$name: $value ($time)"
}
export -f run_one
export engine out threads max_time max_memory

for board in $(shapes); do
    for variant in normal kamikazi kingrace; do
        for corner in 0 1; do echo "$board $variant $corner"; done
    done
done | xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _

cat "$out"/runs/*.tsv | sort -t "$(printf '\t')" -k1,1V -k3,3 -k2,2 >"$out/results.tsv"
echo "solve-all: $(wc -l <"$out/results.tsv") solves in $out/results.tsv"
