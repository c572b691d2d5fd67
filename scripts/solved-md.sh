#!/usr/bin/env bash
# Writes the tables of docs/SOLVED.md from the figures of scripts/solve-all.sh (RESULTS,
# and FRONTIER from its --frontier run) and scripts/solve-check.sh (CHECK), on stdout.
# Usage: scripts/solved-md.sh RESULTS.tsv CHECK.tsv [FRONTIER.tsv]
set -euo pipefail
results=$1 check=$2 frontier=${3:-}

table() {  # a results file
    echo "| board | corner | variant | men | value (side to move: Black) | time | memory | positions | winning / drawing line |"
    echo "| --- | --- | --- | --- | --- | --- | --- | --- | --- |"
    awk -F '\t' '{
        split($1, wh, "x"); men = int(int((wh[2] - 2) / 2) * wh[1] / 2); gsub(/;/, "; ", $4);
        printf "| %s | %s | %s | %d | %s | %s | %s | %s | %s |\n", $1, $2, $3, men, $4, $6, $7, $8, $5
    }' "$1"
    echo
    echo "Each row repeats with \`zuvik-engine solve --board B --corner C --variant V\` and the limits"
    echo "the run had; the commands, as run:"
    echo
    echo '```'
    awk -F '\t' '{ print $9 }' "$1"
    echo '```'
}

echo "## The set-ups"
echo
awk -F '\t' '{ n++; if ($4 !~ /^stopped/) solved++ }
    END { printf "%d of the %d set-ups are solved. Not solved within the limits (variant/corner):\n\n", solved, n }' \
    "$results"
awk -F '\t' '$4 ~ /^stopped/ { open[$1] = open[$1] " " $3 "/" $2 } END { for (b in open) printf "- %s:%s\n", b, open[b] }' \
    "$results" | sort -V
echo
table "$results"
echo
echo "## Table against search"
echo
echo "| board | corner | variant | positions checked | agree | disagree | planted fault caught | leaf fault caught | seconds |"
echo "| --- | --- | --- | --- | --- | --- | --- | --- | --- |"
awk -F '\t' '{ printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6, $7, $8, $9 }' "$check"
if [ -n "$frontier" ]; then
    echo
    echo "## The frontier"
    echo
    table "$frontier"
fi
