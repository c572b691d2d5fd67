#!/usr/bin/env bash
# Makes the README pictures in docs/screenshots from scripted headless runs of the game.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default: build; built first if needed)
set -eu

source "$(dirname "${BASH_SOURCE[0]}")/lib/build.sh"
root="$ZUVIK_ROOT"
build="$(zuvik_build_dir normal "${1:-$root/build}")"
out="$root/docs/screenshots"
zuvik_build normal -B "$build" -- zuvik zuvik-crop >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$out"

run() {  # run NAME: plays $work/NAME.script headless
    if ! "$build/zuvik" --headless --script "$work/$1.script"; then
        echo "screenshots: the $1 run failed" >&2
        exit 1
    fi
}

# VGA: the notice, the title, a game, the second colour set, the menu, a help page, an exit page.
cat > "$work/vga.script" <<SCRIPT
wait 1500
screenshot $out/notice.png
key SPACE
wait 4000
screenshot $out/title.png
key SPACE
wait 3000
# level 1, then a few moves of automatic play
key - x3
key F3
wait 12000
key ESC
wait 3000
mouse 636 346
wait 200
screenshot $out/game-vga.png
key F6
wait 1000
screenshot $out/colours-f6.png
key F6
wait 1000
mouse 60 48 right
wait 500
mouse 60 61 right
wait 500
screenshot $out/menu.png
# let go away from the items: nothing is chosen
mouse 400 300 right
wait 200
mouse 400 300 none
wait 1000
key F10
wait 3000
key SPACE x2
wait 3000
screenshot $out/help.png
key SPACE
wait 3000
key ESC
wait 4000
key ESC
wait 2000
screenshot $out/exit-page.png
key SPACE
wait 2000
key ESC
SCRIPT

game_script() {  # game_script NAME ADAPTER-KEY TITLE-KEYS...: a short automatic game on that screen
    name=$1 adapter=$2
    pointer_y=346  # the pointer parked at the bottom right, out of the picture's way
    [ "$adapter" = c ] && pointer_y=196
    shift 2
    {
        echo "key $adapter"
        echo "wait 3000"
        for k in "$@"; do echo "key $k"; done
        echo "wait 500"
        echo "key SPACE"
        echo "wait 3000"
        echo "key - x3"
        echo "key F3"
        echo "wait 12000"
        echo "key ESC"
        echo "wait 3000"
        echo "mouse 636 $pointer_y"
        echo "wait 200"
        echo "screenshot $work/$name.png"
        echo "key CTRL-C"
    } > "$work/$name.script"
}

game_script game-ega e
game_script game-cga c
game_script game-10x10 SPACE F4 F4 F6 F6
game_script board-9x4 SPACE F4 F5 F5 F5 F5

run vga
for name in game-ega game-cga game-10x10 board-9x4; do
    run "$name"
done
cp "$work/game-ega.png" "$work/game-cga.png" "$work/game-10x10.png" "$out/"
# The 9 x 4 board fills only the top left of the screen: keep just the board and its frame.
"$build/zuvik-crop" "$work/board-9x4.png" "$out/board-9x4.png" 0 0 448 194

echo "screenshots: written to $out"
ls -l "$out"
