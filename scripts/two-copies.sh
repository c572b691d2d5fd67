#!/usr/bin/env bash
# Two copies of zuvik at once with one data folder, each leaving GAMES one-move games:
# games.pdn must keep every one of them, ROUNDS times in a row.
#   scripts/two-copies.sh [GAMES] [ROUNDS] [BUILD_DIR]
# Defaults: 200 games, 10 rounds, build/. Exit status 1 when a game was lost.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/records.sh"
games="${1:-200}"
rounds="${2:-10}"
zuvik_records_setup "${3:-}"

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
    kept=$(zuvik_games_kept "$data/games.pdn")
    ids=$( (grep '^\[GameId' "$data/games.pdn" 2>/dev/null || true) | sort -u | wc -l)
    echo "two-copies: round $round: $kept of $((2 * games)) games kept ($ids different games)"
    if [ "$kept" -ne $((2 * games)) ] || [ "$ids" -ne $((2 * games)) ]; then status=1; fi
    if ! zuvik_replay "$data/games.pdn"; then
        echo "two-copies: round $round: games.pdn was refused: $(head -1 "$work/replay-err")"
        status=1
    fi
done
exit "$status"
