#!/usr/bin/env bash
# The window on a real X server (Xvfb), with no window manager and under openbox: the
# remembered place comes back where it was (no drift by the frame), sizes for one run do
# not stick, Alt+Enter covers the screen and comes back, a fullscreen size is never
# saved, a kiosk start without a window manager is fullscreen, and a place off the screen
# is brought back onto it.
#   tests/window/window_manager_test.sh ZUVIK    (ZUVIK_TEST_DISPLAY=:N picks the display)
# Exits 77 (skipped) only when Xvfb, openbox or xdotool is missing or the display does not start.
set -uo pipefail
zuvik="$1"
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "window test: skipped, $tool is not installed (scripts/install-deps.sh)"; exit 77; }
done
work="$(mktemp -d)"
xvfb="" wm="" game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The display: the one given, else a free one Xvfb picks and names. -noreset: without it
# the server resets as its last client goes (the readiness check below), and a window
# opened in that moment finds no display.
if [ -n "${ZUVIK_TEST_DISPLAY:-}" ]; then
    display="$ZUVIK_TEST_DISPLAY"
    Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb=$!
else
    exec 5>"$work/display"
    Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb=$!
fi
for _ in $(seq 100); do
    [ -z "${ZUVIK_TEST_DISPLAY:-}" ] && [ -s "$work/display" ] && display=":$(head -1 "$work/display")"
    [ -n "${display:-}" ] && DISPLAY="$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
if ! DISPLAY="${display:-:none}" xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "window test: skipped, Xvfb did not start: $(tail -3 "$work/xvfb.log")"
    exit 77
fi
export DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"
unset SDL_VIDEODRIVER
failures=0
fail() { echo "FAIL [$setup] $*"; failures=$((failures + 1)); }

# Starts zuvik with the options; sets $window once its window is mapped.
start() {
    "$zuvik" --data-dir "$work/data" "$@" >"$work/out.txt" 2>&1 &
    game=$!
    window=""
    for _ in $(seq 1200); do  # a minute: a sanitizer build on a busy machine starts slowly
        window="$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | tail -1)"
        [ -n "$window" ] && break
        kill -0 "$game" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$window" ] || { fail "no window: $(cat "$work/out.txt")"; return 1; }
    xdotool windowfocus --sync "$window" 2>/dev/null
    return 0
}

# SPACE leaves the notice, Ctrl-C quits from the title screen or a game: both pressed, with
# the window given the focus again, until the program has ended (as it saves its settings);
# a key that comes before the window takes keys is not lost that way.
quit() {
    for _ in $(seq 200); do
        kill -0 "$game" 2>/dev/null || break
        xdotool windowfocus "$window" 2>/dev/null
        xdotool key space ctrl+c
        sleep 0.3
    done
    if kill -0 "$game" 2>/dev/null; then fail "$1: did not end on SPACE and Ctrl-C"; kill "$game"; fi
    wait "$game"
    game=""
}

geometry() { xdotool getwindowgeometry "$window" | awk '/Position/ {print $2} /Geometry/ {print $2}' | tr '\n' ' '; }

# Waits until the window's geometry contains the text, or gives up after thirty seconds.
waitGeometry() {
    for _ in $(seq 300); do
        case " $(geometry)" in *" $1"*) return 0 ;; esac
        sleep 0.1
    done
    return 1
}

setting() { sed -n "s/^$1 = //p" "$XDG_CONFIG_HOME/zuvik/zuvik.conf" 2>/dev/null; }
settings() { rm -rf "$XDG_CONFIG_HOME"; mkdir -p "$XDG_CONFIG_HOME/zuvik"; printf "$1" >"$XDG_CONFIG_HOME/zuvik/zuvik.conf"; }

run_checks() {
    # The remembered place comes back three times over.
    settings 'window-x = 50\nwindow-y = 50\n'
    for n in 1 2 3; do
        start || return
        quit "start $n"
        [ "$(setting window-x),$(setting window-y)" = "50,50" ] ||
            fail "start $n: window-x,y $(setting window-x),$(setting window-y), not 50,50"
        [ "$(setting window-width)" = 0 ] || fail "start $n: a size $(setting window-width) saved, none was made"
    done

    # --scale is for one run.
    settings ''
    start --scale 1 || return
    waitGeometry 640x480 || fail "--scale 1 opened $(geometry)"
    quit "--scale 1"
    [ "$(setting window-width)x$(setting window-height)" = 0x0 ] ||
        fail "--scale 1 left $(setting window-width)x$(setting window-height) in the settings"

    # Alt+Enter covers the screen, twice comes back; a fullscreen size is never saved.
    start || return
    before="$(geometry)"
    xdotool key alt+Return
    waitGeometry "0,0 1920x1080" || fail "Alt+Enter: the window is $(geometry), not the screen"
    xdotool key alt+Return
    waitGeometry "$before" || fail "Alt+Enter twice: the window is $(geometry), not $before"
    xdotool key alt+Return
    waitGeometry "0,0 1920x1080" || fail "Alt+Enter again: the window is $(geometry)"
    quit "Alt+Enter"
    [ "$(setting fullscreen)" = yes ] || fail "Alt+Enter not kept: fullscreen = $(setting fullscreen)"
    [ "$(setting window-width)" = 0 ] || fail "a fullscreen size was saved: $(setting window-width)x$(setting window-height)"

    # Started fullscreen (a kiosk), then windowed again with Alt+Enter.
    settings ''
    start --fullscreen || return
    waitGeometry "0,0 1920x1080" || fail "started fullscreen: the window is $(geometry)"
    xdotool key alt+Return
    waitGeometry 1280x960 || fail "Alt+Enter from a fullscreen start: the window is $(geometry)"
    quit "--fullscreen"

    # A place off every screen comes back onto it.
    settings 'window-x = 5000\nwindow-y = 3000\nwindow-width = 800\nwindow-height = 600\n'
    start || return
    waitGeometry 800x600 || fail "the remembered size: $(geometry)"
    read -r place _ <<<"$(geometry)"
    x="${place%,*}" y="${place#*,}"
    # Whole on the screen (xdotool counts a window manager's frame in, hence the slack).
    { [ "$x" -ge 0 ] && [ "$x" -le $((1120 + 10)) ] && [ "$y" -ge 0 ] && [ "$y" -le $((480 + 60)) ]; } ||
        fail "a place off the screen opened at $place"
    quit "off the screen"
}

setup="no window manager"
run_checks
setup="openbox"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    xdotool search --class openbox >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 0.5  # paces: openbox takes over the screen
run_checks

if [ "$failures" -gt 0 ]; then
    echo "window test: $failures failed"
    exit 1
fi
echo "window test: every check passed, with no window manager and under openbox"
