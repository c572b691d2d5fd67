#!/bin/sh
# Perft speed beside the peer engine, one after the other on one thread.
# Usage: scripts/bench-perft.sh [build-dir] [depth]   (defaults: build, 10)
# The peer is set up once outside the repository:
#   cp -r /work/shared/peers /tmp/peers && cd /tmp/peers && npm install --no-audit --no-fund
set -eu
build=${1:-build}
depth=${2:-10}
peers=${PEERS:-/tmp/peers}
engine="$build/zuvik-engine"
[ -x "$engine" ] || { echo "no $engine: build the zuvik-engine target first" >&2; exit 1; }

echo "== peer: node perft.js $depth --min=$depth"
(cd "$peers" && node perft.js "$depth" --min="$depth")

echo "== zuvik-engine perft $depth (best of 3; every depth from 1 is counted and timed)"
best=""
for run in 1 2 3; do
    start=$(date +%s.%N)
    out=$("$engine" perft "$depth")
    end=$(date +%s.%N)
    seconds=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$seconds < $best" | bc -l)" = 1 ]; then best=$seconds; fi
done
last=$(echo "$out" | tail -n 1)
total=$(echo "$out" | awk '/^perft/ { s += $3 } END { print s }')
printf 'depth %s leaves %s (all depths %s) seconds %.3f leaves/s %.0f\n' \
    "$depth" "$last" "$total" "$best" "$(echo "$total / $best" | bc -l)"
