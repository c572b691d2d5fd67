#!/usr/bin/env bash
# Installs the Debian packages a command needs, only those that are missing.
#   scripts/install-deps.sh [SET...]      (default: test)
#   scripts/install-deps.sh --list SET... prints the packages and installs nothing
# The sets, each the one list of what it needs:
#   play     building the window game and zuvik-engine (scripts/play.sh)
#   web      building and serving the page (scripts/web.sh)
#   package  building and checking the Debian package (scripts/package.sh; qemu-user runs it
#            on an emulated processor without POPCNT)
#   fuzz     the libFuzzer builds (scripts/fuzz.sh)
#   release  the release build (the `release` preset, build-bench/): clang-14 and llvm-profdata
#   test     everything: the sets above and what the tests run (scripts/test.sh)
set -euo pipefail

# What every build of the programs needs: the compiler, CMake, libpng for the pictures and
# the console fonts the program's fonts are generated from.
BASE=(build-essential cmake pkg-config libpng-dev zlib1g-dev console-data)
PLAY=("${BASE[@]}" libsdl2-dev)
WEB=("${BASE[@]}" emscripten nodejs)
PACKAGE=("${PLAY[@]}" debhelper dpkg-dev lintian desktop-file-utils appstream man-db qemu-user)
FUZZ=("${BASE[@]}" clang-14 libclang-rt-14-dev)
RELEASE=("${PLAY[@]}" clang-14 llvm-14)
# The tests: googletest, the format check, the page tests in two browsers (npm fetches their
# driver), and the window tests under a virtual display with and without a window manager.
TEST=("${PLAY[@]}" "${WEB[@]}" "${PACKAGE[@]}" "${FUZZ[@]}" "${RELEASE[@]}"
      libgtest-dev googletest clang-format-14 chromium firefox-esr xvfb openbox xdotool x11-utils)

list=0
if [ "${1:-}" = "--list" ]; then list=1; shift; fi
[ $# -gt 0 ] || set -- test
wanted=()
for set in "$@"; do
    case "$set" in
        play) wanted+=("${PLAY[@]}") ;;
        web) wanted+=("${WEB[@]}") ;;
        package) wanted+=("${PACKAGE[@]}") ;;
        fuzz) wanted+=("${FUZZ[@]}") ;;
        release) wanted+=("${RELEASE[@]}") ;;
        test) wanted+=("${TEST[@]}") ;;
        *) echo "install-deps: no set '$set' (play, web, package, fuzz, release, test)" >&2; exit 2 ;;
    esac
done
mapfile -t wanted < <(printf '%s\n' "${wanted[@]}" | sort -u)
if [ "$list" -eq 1 ]; then
    printf '%s\n' "${wanted[@]}"
    exit 0
fi

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm drives the page tests. Some Node.js builds bring their own npm, and Debian's would
# clash with them.
for set in "$@"; do
    if [ "$set" = test ] && ! command -v npm >/dev/null; then missing+=(npm); fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
    SUDO=sudo
fi
export DEBIAN_FRONTEND=noninteractive
# A mirror that drops the connection once does not stop the run: each step is tried three times.
apt() {
    local try
    for try in 1 2 3; do
        $SUDO apt-get -o DPkg::Lock::Timeout=600 -o Acquire::Retries=3 "$@" && return 0
        [ "$try" -lt 3 ] && { echo "install-deps: apt-get $1 failed, trying again" >&2; sleep $((try * 10)); }
    done
    return 1
}
apt update -qq
apt install -y -qq --no-install-recommends "${missing[@]}"
