# Sourced by the scripts that play the headless game against a data folder and check the
# records it keeps (two-copies.sh, kill-loop.sh).
#   zuvik_records_setup [BUILD_DIR]   sets root (the repository), build (BUILD_DIR, default
#                                     build/) and work (a folder removed when the script exits)
#   zuvik_replay FILE                 zuvik-engine replay FILE; its complaints go to
#                                     $work/replay-err
#   zuvik_games_kept FILE             the games in a PDN file (0 when there is no file)

zuvik_records_setup() {  # [BUILD_DIR]
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    build="${1:-$root/build}"
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
}

zuvik_replay() {  # FILE
    "$build/zuvik-engine" replay "$1" >/dev/null 2>"$work/replay-err"
}

zuvik_games_kept() {  # FILE
    (grep '^\[Event' "$1" 2>/dev/null || true) | wc -l
}
