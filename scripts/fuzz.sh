#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer
# on) and runs each of them.
#   scripts/fuzz.sh [SECONDS] [RUNS] [PARALLEL]
# Each target runs until SECONDS have passed (default 60) or RUNS inputs have been tried
# (default: no limit), PARALLEL targets at a time (default 3). Corpora are kept in
# build-fuzz/corpus/<target>, so later runs go on from where earlier ones stopped; a
# crashing input is saved in build-fuzz/crashes/. Exit status 1 if any target failed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/build.sh"
root="$ZUVIK_ROOT"
seconds="${1:-60}"
runs="${2:--1}"
parallel="${3:-3}"
# clang and its runtime (libFuzzer, the sanitizers), from Debian's packages.
"$root/scripts/install-deps.sh" fuzz
# ZUVIK_FUZZ_BUILD_DIR builds elsewhere (configured from the fuzz preset when new).
at=(); [ -z "${ZUVIK_FUZZ_BUILD_DIR:-}" ] || at=(-B "$ZUVIK_FUZZ_BUILD_DIR")
build="$(zuvik_build_dir fuzz "${ZUVIK_FUZZ_BUILD_DIR:-}")"
zuvik_build fuzz "${at[@]}" -- fuzz_fen fuzz_script fuzz_moves fuzz_pdn fuzz_conf >/dev/null

mkdir -p "$build/crashes"
for t in fen script moves pdn conf; do mkdir -p "$build/corpus/$t"; done
# A few seeds: the standard set-up's notation, a script of every command, a short game.
printf '\x04\x04\x00\x0bB:W21,22,K30:B1-12' >"$build/corpus/fen/seed-standard"
printf '\x00\x00\x00\x00W:W1-3,K4:B' >"$build/corpus/fen/seed-small"
printf 'key F1 x3\ntype hello\nwait 100\nmouse 10 20 left\n# c\n\nscreenshot a.png\ntext t\naudio a.wav\nquit\n' \
    >"$build/corpus/script/seed-all"
printf 'scale = 2\nfullscreen = yes\naspect = no\nvolume = 55 # c\nmute = 0\nscaling = integer\nadapter = ega\nwindow-x = 10\nwindow-width = 800\n' \
    >"$build/corpus/conf/seed-all"
printf '\x04\x04\x00\x0b\x01\x02\x03\xe3\x05\xf9\x06\xe2\x07' >"$build/corpus/moves/seed-game"
printf '[Event "e"]\n[GameType "21"]\n\n1. 11-15 {c} 22-18 (1... 23-19) 2. 15x22 $1 25x18 1-0\n' >"$build/corpus/pdn/seed-game"
printf '\xEF\xBB\xBF[Event "bom"]\n1. 11-15 *\n\n[FEN "B:W16-50:BK1"]\n[GameType "21,B,10,10,N,0"]\n*\n' \
    >"$build/corpus/pdn/seed-bom"
printf '[GameType "21,B,6,6,N,1"]\n[Variant "Kamikazi"]\n[FEN "W:W13,K14:B1,2"]\n\n1... 13-9 *\n' >"$build/corpus/pdn/seed-board"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=0
logs="$(mktemp -d)"
run_target() {  # name
    local t="$1"
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -runs="$runs" -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$build/crashes/$t-" "$build/corpus/$t" >"$logs/$t.log" 2>&1
}
status=0
pids=(); names=()
for t in fen script moves pdn conf; do
    run_target "$t" & pids+=($!); names+=("$t")
    if [ "${#pids[@]}" -ge "$parallel" ]; then
        wait "${pids[0]}" || { echo "fuzz_${names[0]}: FAILED (see $logs/${names[0]}.log)"; status=1; }
        pids=("${pids[@]:1}"); names=("${names[@]:1}")
    fi
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || { echo "fuzz_${names[$i]}: FAILED (see $logs/${names[$i]}.log)"; status=1; }
done
for t in fen script moves pdn conf; do
    done_line="$(grep -E '^Done [0-9]+ runs' "$logs/$t.log" | tail -1 || true)"
    echo "fuzz_$t: ${done_line:-no final figures}; corpus $(ls "$build/corpus/$t" | wc -l) inputs"
    grep -E 'ERROR|SUMMARY|Test unit written' "$logs/$t.log" | head -5 || true
done
exit $status
