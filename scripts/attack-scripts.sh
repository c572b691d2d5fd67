#!/usr/bin/env bash
# Random scripts built to break the script host, run on the sanitizer build of zuvik.
#   scripts/attack-scripts.sh [SECONDS] [SEED]
# Writes and runs random scripts until SECONDS have passed (default 60): held menus with
# keys, huge repeats and waits, long recordings, unwritable outputs, lines after quit,
# control bytes and NULs, folders and devices as scripts; and hostile records beside them
# (FIFOs, devices, folders and links as current.pdn, games.pdn and --load files, byte-order
# marks, binary and oversized games), each also given to zuvik-engine replay. Fails on a hang (a run past its
# limit of 240 s), a crash (a signal) or a sanitizer report; a clear refusal (status 1, 2 or 3)
# is what such a script should get. The seed of a failing script is printed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/build.sh"
root="$ZUVIK_ROOT"
seconds="${1:-60}"
seed="${2:-$(( $(date +%s) % 100000 ))}"
# ZUVIK_ATTACK_BINARY runs another build's zuvik instead.
zuvik="${ZUVIK_ATTACK_BINARY:-}"
if [ -z "$zuvik" ]; then
    zuvik_build asan -- zuvik zuvik-engine >/dev/null
    zuvik="$(zuvik_build_dir asan)/zuvik"
fi
engine="$(dirname "$zuvik")/zuvik-engine"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/out" "$work/folder.png"
ln -s /dev/full "$work/full.png"
ln -s /dev/full "$work/full.wav"
ln -s "$work/loop.png" "$work/loop.png" 2>/dev/null || true
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

KEYS=(a b z 1 5 9 ! '*' '?' RETURN ESC SPACE BACKSPACE F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 UP DOWN LEFT
      RIGHT HOME END PGUP PGDN CTRL-C CTRL-F CTRL-T)
BUTTONS=(left right both none)
OUTPUTS=("$work/out/a" "$work/out/b" "$work/missing/c" "$work/folder" "$work/full" "$work/loop")

pick() { local -n list=$1; echo "${list[RANDOM % ${#list[@]}]}"; }

GAME='[Event "e"]\n[GameType "21"]\n\n1. 11-15 22-18 2. 15x22 25x18 *\n\n'
# Something hostile at a record's name (or a good game, now and then).
plant() {  # path
    local at="$1"
    rm -rf "$at"
    case $((RANDOM % 12)) in
        0) mkfifo "$at" ;;
        1) mkdir "$at" ;;
        2) ln -s /dev/zero "$at" ;;
        3) ln -s /dev/full "$at" ;;
        4) ln -s "$work" "$at" ;;
        5) ln -s "$work/nowhere.pdn" "$at" ;;
        6) printf "\xEF\xBB\xBF$GAME" >"$at" ;;
        7) { printf '\xEF\xBB\xBF'; head -c $((RANDOM * 64)) /dev/urandom; } >"$at" ;;
        8) { printf '[Event "x"]\n'; head -c $((5 << 20)) /dev/zero | tr '\0' ' '; echo '*'; } >"$at" ;;
        9) { printf "$GAME"; printf '\x01'; head -c $((20 << 20)) /dev/zero | tr '\0' 'z'; } >"$at" ;;
        10) printf '[FEN "B:W16-50:BK1"]\n[GameType "21,B,10,10,N,0"]\n\n1. 1-6 *\n' >"$at" ;;
        *) printf "$GAME$GAME" >"$at" ;;
    esac
}

# One random line; mostly valid, now and then hostile.
line() {
    local r=$((RANDOM % 100))
    if ((r < 30)); then
        local repeat=""
        ((RANDOM % 4 == 0)) && repeat=" x$((RANDOM % 50 + 1))"
        ((RANDOM % 40 == 0)) && repeat=" x10000"
        echo "key $(pick KEYS)$repeat"
    elif ((r < 50)); then
        echo "mouse $((RANDOM % 640)) $((RANDOM % 350)) $(pick BUTTONS)"
    elif ((r < 68)); then
        # A screen that redraws between its polls runs far slower than its virtual time, so
        # a script waits at most about 10 s in all (days go at the start, see below).
        local ms=$((RANDOM % 1500))
        ((waited + ms > 10000)) && ms=0
        waited=$((waited + ms))
        echo "wait $ms"
    elif ((r < 74)); then
        echo "type hello $RANDOM"
    elif ((r < 86)); then
        local kind=$((RANDOM % 3)) out
        out="$(pick OUTPUTS)"
        case $kind in
            0) echo "screenshot $out.png" ;;
            1) echo "text $out.txt" ;;
            2) echo "audio $out.wav" ;;
        esac
    elif ((r < 90)); then
        echo "quit"
    elif ((hostile && r < 95)); then
        # control bytes and NULs in a line: the whole script is refused
        printf 'key a%b\x00%s\x1b[2J\n' "\\x$(printf %02x $((RANDOM % 32)))" "$RANDOM"
    else
        printf 'wait %0*d\n' $((RANDOM % 30 + 1)) 7  # zeros in front, or too many digits
    fi
}

runs=0 refused=0 failures=0
end=$((SECONDS + seconds))
RANDOM=$seed
while ((SECONDS < end)); do
    lines=$((RANDOM % 40 + 1)) hostile=$((RANDOM % 8 == 0)) waited=0
    {
        # Days of virtual time cost little while the first page waits for a key, and make
        # the longest recordings.
        if ((RANDOM % 10 == 0)); then
            printf 'wait 86400000\n%.0s' $(seq $((RANDOM % 3 + 1)))
            echo "audio $work/out/days.wav"
        fi
        for ((i = 0; i < lines; ++i)); do line; done
    } >"$work/script.txt"
    input=/dev/null
    case $((runs % 20)) in
        0) script="$work" ;;     # a folder
        1) script=/dev/zero ;;   # endless
        2) script=- input="$work/script.txt" ;;
        *) script="$work/script.txt" ;;
    esac
    records=()
    if ((runs % 3 == 0)); then
        # Hostile records beside the script.
        rm -rf "$work/data" && mkdir "$work/data"
        plant "$work/data/current.pdn"
        plant "$work/data/games.pdn"
        plant "$work/load.pdn"
        records=(--data-dir "$work/data")
        case $((RANDOM % 3)) in
            0) records+=(--resume) ;;
            1) records+=(--load "$work/load.pdn") ;;
        esac
    fi
    set +e
    timeout 240 "$zuvik" --headless --script "$script" "${records[@]}" <"$input" >/dev/null 2>"$work/err"
    status=$?
    if ((${#records[@]} > 0)) && ((status < 124)); then
        for f in "$work/data/current.pdn" "$work/data/games.pdn" "$work/load.pdn"; do
            timeout 240 "$engine" replay "$f" >/dev/null 2>>"$work/err"
            s=$?
            ((s == 124 || s >= 128)) && status=$s
        done
    fi
    set -e
    runs=$((runs + 1))
    ((status >= 1 && status <= 3)) && refused=$((refused + 1))
    if ((status == 124 || status >= 128)) || grep -qE 'Sanitizer|runtime error|terminate called' "$work/err"; then
        failures=$((failures + 1))
        echo "attack-scripts: FAILED (status $status) run $runs, seed $seed; the script:"
        cat -v "$work/script.txt" | head -60
        ((${#records[@]} > 0)) && ls -la "$work/data" "$work/load.pdn"
        head -20 "$work/err"
        break
    fi
done
echo "attack-scripts: $runs scripts in $seconds s (seed $seed), $refused refused with a clear status, $failures failures"
exit $((failures > 0))
