#!/usr/bin/env bash
# kill -9 at random moments during a scripted headless game: after every kill, the game in
# progress (current.pdn) and the games kept (games.pdn) must be records zuvik-engine replay
# accepts, and the next run must resume the game without moving a record aside.
#   scripts/kill-loop.sh [KILLS] [MAX_SECONDS] [BUILD_DIR] [PROCESSES]
# Defaults: 200 kills, at most 150 s, build/, PROCESSES loops side by side (ZUVIK_JOBS, else
# 1), each with its own data folder and its share of the kills. Exit status 1 if a record
# was refused.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kills="${1:-200}"
limit="${2:-150}"
build="${3:-$root/build}"
processes="${4:-${ZUVIK_JOBS:-1}}"
if [ "$processes" -gt 1 ]; then
    logs="$(mktemp -d)"
    pids=()
    for p in $(seq 1 "$processes"); do
        share=$(( (kills + processes - p) / processes ))
        [ "$share" -gt 0 ] || continue
        "$0" "$share" "$limit" "$build" 1 >"$logs/$p" 2>&1 &
        pids+=($!)
    done
    status=0
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    cat "$logs"/*
    rm -rf "$logs"
    exit "$status"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"

# The computer plays both sides at level 0, over and over, taking moves back between
# games so the record is rewritten after every move; each run resumes the last one (the
# second SPACE starts a game from the title screen when there is none to resume).
{
    echo "key SPACE"
    echo "wait 300"
    echo "key SPACE"
    echo "wait 1000"
    echo "type ----"
    for _ in $(seq 1 500); do
        echo "key F3"
        echo "wait 3000"
        echo "key u x7"
        echo "wait 200"
    done
} >"$work/game.txt"

start=$(date +%s)
done_kills=0
checked=0
status=0
while [ "$done_kills" -lt "$kills" ] && [ $(($(date +%s) - start)) -lt "$limit" ]; do
    "$build/zuvik" --headless --script "$work/game.txt" --data-dir "$data" --resume >/dev/null 2>"$work/err" &
    pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % 1000)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    done_kills=$((done_kills + 1))
    if grep -q "cannot be read\|broken" "$work/err"; then
        echo "kill-loop: run $done_kills found a broken record: $(cat "$work/err")"
        status=1
    fi
    for f in current.pdn games.pdn; do
        [ -f "$data/$f" ] || continue
        if ! "$build/zuvik-engine" replay "$data/$f" >/dev/null 2>"$work/replay-err"; then
            echo "kill-loop: after kill $done_kills, $f was refused: $(head -1 "$work/replay-err")"
            cp "$data/$f" "$root/kill-loop-refused-$f"
            status=1
        fi
        checked=$((checked + 1))
    done
    [ "$status" -eq 0 ] || break
done
leftovers=$( (find "$data" -name '*.tmp-*' 2>/dev/null || true) | wc -l)
games=$( (grep '^\[Event' "$data/games.pdn" 2>/dev/null || true) | wc -l)
echo "kill-loop: $done_kills kills in $(($(date +%s) - start)) s, $checked records replayed, $games games kept," \
    "$leftovers temporary files left by kills"
if [ "$done_kills" -lt "$kills" ] && [ "$status" -eq 0 ]; then
    echo "kill-loop: (stopped by the $limit s limit before $kills kills)"
fi
exit "$status"
