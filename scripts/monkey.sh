#!/usr/bin/env bash
# The monkey test for as long as you like: the whole program under random input.
#   scripts/monkey.sh [REAL_SECONDS] [PROCESSES] [VIRTUAL_HOURS]
# Runs PROCESSES monkeys side by side (different seeds, default 1) for REAL_SECONDS each
# (default 600), or until each has seen VIRTUAL_HOURS of virtual time; prints each one's
# figures and the totals. ZUVIK_MONKEY_SEED sets the first seed. Exit status 1 on any failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/build.sh"
root="$ZUVIK_ROOT"
seconds="${1:-600}"
processes="${2:-1}"
hours="${3:-1000}"
# ZUVIK_BUILD_DIR runs another build's test_monkey (built as that folder is configured).
zuvik_build_given test_monkey
first="${ZUVIK_MONKEY_SEED:-$(( $(date +%s) % 1000000 ))}"
logs="$(mktemp -d)"
pids=()
for ((i = 0; i < processes; ++i)); do
    ZUVIK_MONKEY_SEED=$((first + i)) ZUVIK_MONKEY_SECONDS="$seconds" ZUVIK_MONKEY_VIRTUAL_HOURS="$hours" \
    ZUVIK_MONKEY_PROGRESS="${ZUVIK_MONKEY_PROGRESS:-0}" \
        "$build/tests/test_monkey" --gtest_filter='Monkey.WholeProgramUnderRandomInput' >"$logs/$i.log" 2>&1 &
    pids+=($!)
done
status=0
for ((i = 0; i < processes; ++i)); do
    wait "${pids[$i]}" || status=1
    grep -E '^monkey (seed|figures|failure)' "$logs/$i.log" || tail -20 "$logs/$i.log"
done
# Totals over all processes.
cat "$logs"/*.log | awk '
    /^monkey figures: [0-9]+ inputs/ { inputs += $3; runs += $9; games += $12; moves += $14 }
    /^monkey figures: [0-9]+ board checks/ { checks += $3; searches += $9 }
    /^monkey figures: [0-9.]+ virtual hours/ { hours += $3; failures += $10 }
    END { printf "monkey totals: %d inputs, %d program runs, %d games, %d moves, %d board checks, %d searches checked, %.2f virtual hours, %d failures\n",
                 inputs, runs, games, moves, checks, searches, hours, failures }'
echo "monkey logs in $logs"
exit $status
