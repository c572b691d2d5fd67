# Sourced by the scripts: one way to configure and build, from CMakePresets.json.
#   ZUVIK_ROOT          the top of the repository
#   ZUVIK_JOBS          parallel compile jobs (default: every core)
#   zuvik_build_dir PRESET [DIR]          the preset's build folder, or DIR made absolute
#   zuvik_build PRESET [-B DIR] [-DNAME=VALUE...] [-- TARGET...]
#                       configures the preset's folder from the preset, then builds TARGETs
#                       (default everything). A folder given with -B is configured from the
#                       preset when it is new, and built as it is configured otherwise (a
#                       caller's build-check/ stays the check build).
#   zuvik_build_given TARGET...           builds TARGETs quietly in $ZUVIK_BUILD_DIR when it is
#                       set (another build's, as that folder is configured), else in the normal
#                       preset's folder; sets build to the folder
# The folders are the presets' (CMakePresets.json). Configure output is kept quiet; a failing
# configure shows it.

ZUVIK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
ZUVIK_JOBS="${ZUVIK_JOBS:-$(nproc)}"
export ZUVIK_JOBS

zuvik_build_dir() {  # PRESET [DIR]
    if [ -n "${2:-}" ]; then
        mkdir -p "$2" && (cd "$2" && pwd)
    else
        case "$1" in
            normal) echo "$ZUVIK_ROOT/build" ;;
            release) echo "$ZUVIK_ROOT/build-bench" ;;
            asan) echo "$ZUVIK_ROOT/build-asan" ;;
            tsan) echo "$ZUVIK_ROOT/build-tsan" ;;
            check-bitboard) echo "$ZUVIK_ROOT/build-check" ;;
            fuzz) echo "$ZUVIK_ROOT/build-fuzz" ;;
            web-host-tools) echo "$ZUVIK_ROOT/build-web/.obj/host" ;;
            *) echo "build.sh: no preset $1" >&2; return 2 ;;
        esac
    fi
}

zuvik_build() {  # PRESET [-B DIR] [-DNAME=VALUE...] [-- TARGET...]
    local preset="$1" dir="" log
    shift
    local options=() targets=()
    while [ $# -gt 0 ]; do
        case "$1" in
            -B) dir="$2"; shift 2 ;;
            --) shift; targets=("$@"); break ;;
            *) options+=("$1"); shift ;;
        esac
    done
    local given="$dir"
    dir="$(zuvik_build_dir "$preset" "$dir")" || return
    log="$(mktemp)"
    if [ -n "$given" ] && [ -f "$dir/CMakeCache.txt" ] && [ ${#options[@]} -eq 0 ]; then
        :
    elif ! cmake --preset "$preset" -S "$ZUVIK_ROOT" -B "$dir" "${options[@]}" >"$log" 2>&1; then
        cat "$log" >&2; rm -f "$log"; return 1
    fi
    rm -f "$log"
    if [ ${#targets[@]} -gt 0 ]; then
        cmake --build "$dir" -j"$ZUVIK_JOBS" --target "${targets[@]}"
    else
        cmake --build "$dir" -j"$ZUVIK_JOBS"
    fi
}

zuvik_build_given() {  # TARGET...
    local at=()
    [ -z "${ZUVIK_BUILD_DIR:-}" ] || at=(-B "$ZUVIK_BUILD_DIR")
    build="$(zuvik_build_dir normal "${ZUVIK_BUILD_DIR:-}")" || return
    zuvik_build normal "${at[@]}" -- "$@" >/dev/null
}
