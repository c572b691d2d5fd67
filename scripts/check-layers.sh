#!/usr/bin/env bash
# Fails when a file under src/ includes a header from a layer above its own. The program's
# layers run pc <- screen <- rules <- engine <- play <- app; the hosts stand on the PC
# alone, the game records (record) on the rules, and zuvik-engine (cli) on the records, the
# engine and the rules. Two arrows are allowed
# outside that order, each a header with no code behind it or the shared model: the
# screen reads the rules' board model, the game's position, play options and random source, and the rules and
# the computer player name the key codes of screen/keys.h (they link no screen code).
# common/ holds header-only helpers for reading what a user typed, below every layer that
# reads a command line or a script.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The layers a file in each directory may include from, its own first.
allowed() {
    case "$1" in
        pc) echo "pc" ;;
        screen) echo "screen pc rules/board.h rules/position.h rules/play_options.h rules/random.h" ;;
        rules) echo "rules screen/keys.h" ;;
        engine) echo "engine rules screen/keys.h" ;;
        play) echo "play engine rules screen pc" ;;
        app) echo "app play engine rules screen pc" ;;
        common) echo "common" ;;
        host) echo "host pc common" ;;
        record) echo "record rules screen/keys.h" ;;
        solve) echo "solve rules" ;;
        cli) echo "cli record engine solve rules screen/keys.h common" ;;
        *) return 1 ;;
    esac
}

fails=0
while IFS= read -r file; do
    layer="${file#src/}"
    layer="${layer%%/*}"
    [ "$layer" = "${file#src/}" ] && continue  # src/main.cpp wires everything together
    rules="$(allowed "$layer")" || { echo "check-layers: $file: no layer '$layer'" >&2; fails=1; continue; }
    while IFS= read -r header; do
        ok=0
        for a in $rules; do
            case "$header" in
                "$a" | "$a"/*) ok=1 ;;
            esac
        done
        if [ "$ok" = 0 ]; then
            echo "check-layers: $file includes \"$header\", above the $layer layer" >&2
            fails=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src \( -name '*.cpp' -o -name '*.h' \) | sort)

if [ "$fails" != 0 ]; then
    exit 1
fi
echo "check-layers: every include goes down a layer"
