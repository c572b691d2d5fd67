#!/usr/bin/env bash
# kill -9 at random moments during scripted headless games, games that end and new ones
# that start among them: after every kill, the game in progress (current.pdn) and the
# games kept (games.pdn) must be records zuvik-engine replay accepts, and the next run
# must start without moving a record aside. At the end, every game that had a move when a
# run was killed is in games.pdn, and no game is there twice.
#   scripts/kill-loop.sh [KILLS] [MAX_SECONDS] [BUILD_DIR] [PROCESSES]
# Defaults: 200 kills, at most 150 s, build/, PROCESSES loops side by side (ZUVIK_JOBS, else
# 1), each with its own data folder and its share of the kills. Exit status 1 if a record
# was refused or a game lost.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/records.sh"
kills="${1:-200}"
limit="${2:-150}"
processes="${4:-${ZUVIK_JOBS:-1}}"
if [ "$processes" -gt 1 ]; then
    logs="$(mktemp -d)"
    pids=()
    for p in $(seq 1 "$processes"); do
        share=$(( (kills + processes - p) / processes ))
        [ "$share" -gt 0 ] || continue
        "$0" "$share" "$limit" "${3:-}" 1 >"$logs/$p" 2>&1 &
        pids+=($!)
    done
    status=0
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    cat "$logs"/*
    rm -rf "$logs"
    exit "$status"
fi
zuvik_records_setup "${3:-}"
data="$work/data"

# The computer plays both sides at level 0: short games left with ESC and new ones
# started, moves taken back and played again, so that kills fall on every kind of write.
# Every other run resumes the last game (the second SPACE starts a game from the title
# screen when there is none to resume).
{
    echo "key SPACE"
    echo "wait 300"
    echo "key SPACE"
    echo "wait 1000"
    echo "type ----"
    for _ in $(seq 1 150); do
        echo "key g"
        echo "wait 1500"
        echo "key g"
        echo "wait 1500"
        echo "key u"
        echo "wait 200"
        echo "key g"
        echo "wait 1500"
        echo "key ESC"
        echo "wait 1500"
        echo "key SPACE"
        echo "wait 1000"
    done
} >"$work/game.txt"

ids() {  # the games of the PDN files given that have a move, by their GameId
    for f in "$@"; do
        [ -f "$f" ] || continue
        awk '/^\[GameId /{id=$2} /^1\./{if (id != "") print id; id=""}' "$f"
    done
}

start=$(date +%s)
done_kills=0
checked=0
status=0
: >"$work/cut-off"
while [ "$done_kills" -lt "$kills" ] && [ $(($(date +%s) - start)) -lt "$limit" ]; do
    resume=""
    [ $((done_kills % 2)) -eq 1 ] && resume="--resume"
    "$build/zuvik" --headless --script "$work/game.txt" --data-dir "$data" $resume >/dev/null 2>"$work/err" &
    pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % 1000)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    done_kills=$((done_kills + 1))
    if grep -q "cannot be read\|broken\|not kept" "$work/err"; then
        echo "kill-loop: run $done_kills found a broken record: $(cat "$work/err")"
        status=1
    fi
    for f in current.pdn games.pdn; do
        [ -f "$data/$f" ] || continue
        if ! zuvik_replay "$data/$f"; then
            echo "kill-loop: after kill $done_kills, $f was refused: $(head -1 "$work/replay-err")"
            cp "$data/$f" "$root/kill-loop-refused-$f"
            status=1
        fi
        checked=$((checked + 1))
    done
    ids "$data/current.pdn" >>"$work/cut-off"
    [ "$status" -eq 0 ] || break
done
# One more start: a game cut off by the last kill goes to games.pdn before a new one.
printf 'key SPACE\nwait 300\nquit\n' >"$work/last.txt"
"$build/zuvik" --headless --script "$work/last.txt" --data-dir "$data" >/dev/null 2>"$work/err" || true
ids "$data/games.pdn" | sort >"$work/kept"
missing=$(sort -u "$work/cut-off" | comm -23 - <(sort -u "$work/kept") | wc -l)
twice=$(uniq -d "$work/kept" | wc -l)
leftovers=$( (find "$data" -name '*.tmp-*' 2>/dev/null || true) | wc -l)
games=$(zuvik_games_kept "$data/games.pdn")
echo "kill-loop: $done_kills kills in $(($(date +%s) - start)) s, $checked records replayed, $games games kept," \
    "$(sort -u "$work/cut-off" | wc -l) games cut off by a kill, $missing of them missing, $twice kept twice," \
    "$leftovers temporary files left by kills"
if [ "$missing" -ne 0 ] || [ "$twice" -ne 0 ]; then status=1; fi
if [ "$done_kills" -lt "$kills" ] && [ "$status" -eq 0 ]; then
    echo "kill-loop: (stopped by the $limit s limit before $kills kills)"
fi
exit "$status"
