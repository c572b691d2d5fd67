#!/bin/sh
# Plays one golden replay headless and compares what it wrote with what is expected:
# every text read-back exactly, every screenshot and sound by its SHA-256.
# Usage: tests/golden/replay.sh ZUVIK NAME [--update]
#   --update writes the expected files instead (scripts/golden-update.sh does it for all).
set -eu

zuvik=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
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
(cd "$work" && ls *.png *.wav 2>/dev/null | xargs -r sha256sum) > "$work/hashes.sha256"

if [ "${3:-}" = "--update" ]; then
    rm -rf "$expected"
    mkdir -p "$expected"
    cp "$work"/*.txt "$work/hashes.sha256" "$expected/"
    echo "golden $name: updated"
    exit 0
fi

status=0
for file in "$expected"/*.txt "$expected/hashes.sha256"; do
    base=$(basename "$file")
    if ! cmp -s "$file" "$work/$base"; then
        echo "golden $name: $base differs" >&2
        if [ "$base" = hashes.sha256 ] || [ ! -f "$work/$base" ]; then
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
