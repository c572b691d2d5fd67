#!/usr/bin/env bash
# Fails when a file under src/ includes a header from a layer above its own. The layers
# as the build links them: the rules and the PC at the bottom, the screen on both (it reads
# only the rules' shared model: the board model, the game's position, play options and the
# random source), the engine on the rules, play on the engine and the screen, app on play;
# the hosts stand on the PC alone, the game records (record) and the solver on the rules,
# the checks of the rules (verify: perft, the step perft, the record oracle) on the rules,
# and zuvik-engine (cli) on the records, the solver, the checks, the engine and the rules. common/ holds header-only helpers below
# every layer: the key codes (common/keys.h), which the screen reads and the rules' view and
# the computer player name, and the readers of what a user typed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The layers a file in each directory may include from, its own first.
allowed() {
    case "$1" in
        pc) echo "pc" ;;
        screen) echo "screen pc rules/board.h rules/position.h rules/play_options.h rules/random.h common/keys.h" ;;
        rules) echo "rules common/keys.h" ;;
        engine) echo "engine rules common/keys.h" ;;
        play) echo "play engine rules screen pc common/keys.h" ;;
        app) echo "app play engine rules screen pc common/keys.h" ;;
        common) echo "common" ;;
        host) echo "host pc common" ;;
        record) echo "record rules common/keys.h" ;;
        solve) echo "solve rules" ;;
        verify) echo "verify rules common/keys.h" ;;
        cli) echo "cli record engine solve verify rules common" ;;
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
