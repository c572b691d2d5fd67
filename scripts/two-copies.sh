#!/usr/bin/env bash
# Two copies of zuvik at once with one data folder, each leaving GAMES one-move games:
# games.pdn must keep every one of them, ROUNDS times in a row.
#   scripts/two-copies.sh [GAMES] [ROUNDS] [BUILD_DIR]
# Defaults: 200 games, 10 rounds, build/. Exit status 1 when a game was lost.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
games="${1:-200}"
rounds="${2:-10}"
build="${3:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# From the title: a game, the computer's first move for Black, ESC back to the title.
{
    echo "key SPACE"
    echo "wait 300"
    for _ in $(seq 1 "$games"); do
        echo "key SPACE"
        echo "wait 1500"
        echo "type ----"
        echo "key g"
        echo "wait 2000"
        echo "key ESC"
        echo "wait 2000"
    done
    echo "quit"
} >"$work/games.txt"

status=0
for round in $(seq 1 "$rounds"); do
    data="$work/data-$round"
    "$build/zuvik" --headless --script "$work/games.txt" --data-dir "$data" 2>"$work/err-a" &
    a=$!
    "$build/zuvik" --headless --script "$work/games.txt" --data-dir "$data" 2>"$work/err-b" &
    b=$!
    wait "$a" || { echo "two-copies: round $round: the first copy failed: $(head -3 "$work/err-a")"; status=1; }
    wait "$b" || { echo "two-copies: round $round: the second copy failed: $(head -3 "$work/err-b")"; status=1; }
    kept=$( (grep -c '^\[Event' "$data/games.pdn" 2>/dev/null || true) | tail -1)
    ids=$( (grep '^\[GameId' "$data/games.pdn" 2>/dev/null || true) | sort -u | wc -l)
    echo "two-copies: round $round: $kept of $((2 * games)) games kept ($ids different games)"
    if [ "${kept:-0}" -ne $((2 * games)) ] || [ "$ids" -ne $((2 * games)) ]; then status=1; fi
    if ! "$build/zuvik-engine" replay "$data/games.pdn" >/dev/null 2>"$work/replay-err"; then
        echo "two-copies: round $round: games.pdn was refused: $(head -1 "$work/replay-err")"
        status=1
    fi
done
exit "$status"
