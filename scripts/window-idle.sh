#!/usr/bin/env bash
# The window's idle cost: the whole process's share of one core for SECONDS (default 10)
# at the notice, on the title screen and in a game, under a virtual display (Xvfb) with
# the disk audio driver. Needs Xvfb and xdotool. Usage: scripts/window-idle.sh [SECONDS] [zuvik options]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-10}"; shift || true
zuvik="$root/build/zuvik"
[ -x "$zuvik" ] || { echo "window-idle: build zuvik first (scripts/play.sh or cmake --build build)" >&2; exit 1; }
work="$(mktemp -d)"
display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
zuvikPid=""
cleanup() {
    [ -n "$zuvikPid" ] && kill "$zuvikPid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do DISPLAY="$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY="$display" XDG_CONFIG_HOME="$work" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"
"$zuvik" --quit-at-end "$@" >"$work/out.txt" 2>&1 &
zuvikPid=$!
timeout 30 xdotool search --sync --name ZUVIK >/dev/null  # the window is up
sleep 2  # and past the start-up tones: the notice is idle
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$zuvikPid/stat"; }
measure() {  # label
    local a b
    a=$(cpu); sleep "$seconds"; b=$(cpu)
    awk -v a="$a" -v b="$b" -v t="$ticks" -v s="$seconds" -v l="$1" 'BEGIN { printf "%-7s %5.1f %% of a core\n", l, (b - a) * 100 / t / s }'
}
xdotool search --name ZUVIK windowfocus --sync >/dev/null 2>&1 || true
measure notice
xdotool key space; sleep 3
measure title
xdotool key space; sleep 3
measure game
echo "threads $(ls "/proc/$zuvikPid/task" | wc -l), resident $(awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$zuvikPid/status") MB"
