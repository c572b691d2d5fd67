#!/bin/sh
# Plays one golden replay headless and compares what it wrote with what is expected:
# every text read-back exactly, every screenshot and sound by the SHA-256 of what it holds
# (pixels, samples; golden-digest beside ZUVIK decodes them), so that another libpng or zlib
# compressing the same pixels otherwise changes nothing.
# Usage: tests/golden/replay.sh ZUVIK NAME [--update]
#   --update writes the expected files instead (scripts/golden-update.sh does it for all).
set -eu

zuvik=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
digest=$(dirname "$zuvik")/golden-digest
[ -x "$digest" ] || { echo "golden: $digest is missing (build the tests)" >&2; exit 1; }
name=$2
here=$(cd "$(dirname "$0")" && pwd)
expected="$here/$name"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
cp "$here/$name.script" "$work/"
if ! (cd "$work" && "$zuvik" --headless --script "$name.script"); then
    echo "golden $name: the run failed" >&2
    exit 1
fi
rm "$work/$name.script"
for file in $(cd "$work" && ls *.png *.wav 2>/dev/null); do
    "$digest" "$work/$file" > "$work/decoded" || { echo "golden $name: cannot decode $file" >&2; exit 1; }
    sum=$(sha256sum < "$work/decoded")
    echo "${sum%% *}  $file"
done > "$work/decoded.sha256"
rm -f "$work/decoded"

if [ "${3:-}" = "--update" ]; then
    rm -rf "$expected"
    mkdir -p "$expected"
    cp "$work"/*.txt "$work/decoded.sha256" "$expected/"
    echo "golden $name: updated"
    exit 0
fi

status=0
for file in "$expected"/*.txt "$expected/decoded.sha256"; do
    base=$(basename "$file")
    if ! cmp -s "$file" "$work/$base"; then
        echo "golden $name: $base differs" >&2
        if [ "$base" = decoded.sha256 ] || [ ! -f "$work/$base" ]; then
            diff "$file" "$work/$base" >&2 || true
        else
            diff "$file" "$work/$base" | head -20 >&2 || true
        fi
        status=1
    fi
done
for file in "$work"/*.txt; do
    [ -f "$expected/$(basename "$file")" ] || { echo "golden $name: $(basename "$file") is not expected" >&2; status=1; }
done
[ $status -eq 0 ] && echo "golden $name: same"
exit $status
