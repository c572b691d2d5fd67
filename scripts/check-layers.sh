#!/usr/bin/env bash
# Fails when a file under src/ includes a header its layer does not stand on. The layers are
# cmake/layers.cmake, the list the native and the web builds make their libraries from (each
# links exactly what it stands on); this reads it through cmake/print_layers.cmake. Every
# .cpp and .h under src/ is checked, whichever build compiles it, and a file that no layer
# holds fails too.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

declare -A claimed rest may
table="$(cmake -P cmake/print_layers.cmake)"
while read -r kind a b c; do
    case "$kind" in
        file) claimed["$a/$b"]="$c" ;;
        rest) rest[$a]="$b" ;;
        may) may["$a $b"]=1 ;;
    esac
done <<<"$table"

# Sets held_by to the layer that holds src/PATH, or to nothing.
owner() {
    local dir="${1%/*}" stem="${1##*/}"
    [ "$dir" = "$1" ] && dir=.
    stem="${stem%%.*}"
    held_by="${claimed[$dir/$stem]:-${rest[$dir]:-}}"
}

fails=0
while IFS= read -r file; do
    path="${file#src/}"
    owner "$path"
    layer="$held_by"
    if [ -z "$layer" ]; then
        echo "check-layers: $file: no layer in cmake/layers.cmake holds it" >&2
        fails=1
        continue
    fi
    while IFS= read -r header; do
        if [ ! -f "src/$header" ]; then
            echo "check-layers: $file includes \"$header\", which is no file under src/" >&2
            fails=1
            continue
        fi
        owner "$header"
        below="$held_by"
        if [ "$below" != "$layer" ] && [ -z "${may["$layer $below"]:-}" ] && [ -z "${may["$layer $header"]:-}" ]; then
            echo "check-layers: $file includes \"$header\" (layer $below), which the $layer layer does not stand on" >&2
            fails=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src \( -name '*.cpp' -o -name '*.h' \) | sort)

if [ "$fails" != 0 ]; then
    exit 1
fi
echo "check-layers: every include goes down a layer"
