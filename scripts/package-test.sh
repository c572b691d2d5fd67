#!/usr/bin/env bash
# The Debian package as a user gets it: builds it (scripts/package.sh, lintian included),
# checks its desktop entry and metainfo, installs it with apt-get, runs the installed game
# headless and zuvik-engine's quick bench (here and, emulated, on a processor without
# POPCNT), reads `man zuvik`, purges it and checks that
# nothing it brought is left on the machine. Needs root (or sudo); changes the machine only
# for the time of the test. Exit status 1 on any failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/build.sh"
root="$ZUVIK_ROOT"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "package-test: run as root or install sudo" >&2; exit 1; }
    SUDO=sudo
fi
apt=($SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -qq -y)
fail() { echo "package-test: $*" >&2; exit 1; }

"$root/scripts/package.sh"
# Two checkouts on one machine take turns: the package is the machine's.
exec 8>/tmp/zuvik-package-test.lock
flock 8
if dpkg-query -W -f='${Status}' zuvik 2>/dev/null | grep -q "ok installed"; then
    fail "a zuvik package is installed already; purge it first (apt-get purge zuvik)"
fi
deb="$(ls "$root"/build-deb/zuvik_*.deb)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "== the desktop entry and the metainfo in the package"
dpkg-deb -x "$deb" "$work/deb"
desktop-file-validate "$work/deb/usr/share/applications/zuvik.desktop"
appstreamcli validate --no-net "$work/deb/usr/share/metainfo/org.zuvik.zuvik.metainfo.xml"

# What is on the machine, without the package managers' own records and caches; a path
# another package owns (something installed meanwhile) is not ours.
snapshot() {
    find /usr /etc /opt /srv /var -xdev \
        \( -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache/apt -o -path /var/log \
           -o -path /var/cache/man -o -path /var/cache/debconf -o -path /var/tmp -o -path /var/lib/systemd \) -prune \
        -o -print 2>/dev/null | sort
}
snapshot >"$work/before"

echo "== apt-get install $(basename "$deb")"
"${apt[@]}" install --no-install-recommends "$deb" >/dev/null
dpkg -L zuvik >"$work/files"
for f in /usr/games/zuvik /usr/games/zuvik-engine /usr/share/applications/zuvik.desktop \
         /usr/share/metainfo/org.zuvik.zuvik.metainfo.xml /usr/share/icons/hicolor/64x64/apps/zuvik.png \
         /usr/share/doc/zuvik/copyright; do
    grep -qx "$f" "$work/files" || fail "the package has no $f"
done

version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
[ "$(/usr/games/zuvik --version)" = "zuvik $version" ] ||
    fail "zuvik --version says '$(/usr/games/zuvik --version)', the package is $version (debian/changelog)"

echo "== the installed game, headless"
cat >"$work/game.script" <<SCRIPT
wait 1500
key SPACE
wait 3000
key SPACE
wait 3000
key F2
wait 8000
text $work/board.txt
SCRIPT
(cd "$work" && HOME="$work" /usr/games/zuvik --headless --script "$work/game.script") ||
    fail "zuvik --headless ended with status $?"
grep -q "Mov: 1" "$work/board.txt" && grep -q "WHITE move." "$work/board.txt" ||
    { cat "$work/board.txt"; fail "the computer's move for Black is not on the board"; }

echo "== the installed zuvik-engine bench --quick"
/usr/games/zuvik-engine bench --quick >"$work/bench.txt"
grep -qx "nodes 233569" "$work/bench.txt" || { cat "$work/bench.txt"; fail "bench --quick signature is not nodes 233569"; }

# The package is for every amd64 processor Debian supports, POPCNT, LZCNT and BMI1 or not:
# those instructions are only in the code built a second time for processors that have them
# (TZCNT is the compilers' own choice for a word known not to be 0, where BSF gives the same).
# The installed programs are stripped; the build's own are the same code with their names.
echo "== POPCNT, LZCNT and BMI1 only where the processor is asked first"
for program in zuvik zuvik-engine; do
    built="$(ls "$root"/build-deb/zuvik-"$version"/obj-*/"$program")"
    outside="$(objdump -d --no-show-raw-insn -C "$built" |
        awk '/^[0-9a-f]+ <.*>:$/ { name = $0 }
             /\t(popcnt|lzcnt|andn|blsr|blsi|blsmsk|bextr) / && name !~ /::withPopcnt::|::withBitScans::|WithBitScans[<(]/ { print name }' |
        sort -u)"
    [ -z "$outside" ] || fail "$program has POPCNT, LZCNT or BMI1 outside its builds for processors with them: $outside"
    [ "$(objdump -d "$built" | grep -c $'\tpopcnt')" = "$(objdump -d "/usr/games/$program" | grep -c $'\tpopcnt')" ] ||
        fail "the installed $program is not the build that was checked"
done
# The installed programs on a processor without POPCNT (a Core 2, emulated): the same
# answers as on this one (but for the time and memory a solve took), through the other
# build of the counting code.
echo "== the installed programs on a processor without POPCNT"
old_cpu=(qemu-x86_64 -cpu Conroe)
"${old_cpu[@]}" /usr/games/zuvik-engine bench --quick >"$work/bench-old.txt" ||
    fail "zuvik-engine bench --quick ended with status $? without POPCNT"
grep -qx "nodes 233569" "$work/bench-old.txt" ||
    { cat "$work/bench-old.txt"; fail "without POPCNT, bench --quick signature is not nodes 233569"; }
# With POPCNT but not LZCNT (a Nehalem), where LZCNT would run as BSR and count wrong: the
# search's build for every processor, the counting code's for POPCNT.
qemu-x86_64 -cpu Nehalem /usr/games/zuvik-engine bench --quick >"$work/bench-nehalem.txt" ||
    fail "zuvik-engine bench --quick ended with status $? without LZCNT"
grep -qx "nodes 233569" "$work/bench-nehalem.txt" ||
    { cat "$work/bench-nehalem.txt"; fail "without LZCNT, bench --quick signature is not nodes 233569"; }
for run in "perft 9 --divide --threads 3" "perft 6 --board 10x10" "solve --board 5x4 --threads 2"; do
    # shellcheck disable=SC2086
    /usr/games/zuvik-engine $run | grep -v '^time \|^memory ' >"$work/here.txt"
    # shellcheck disable=SC2086
    "${old_cpu[@]}" /usr/games/zuvik-engine $run >"$work/old-all.txt" ||
        fail "zuvik-engine $run ended with status $? without POPCNT"
    grep -v '^time \|^memory ' "$work/old-all.txt" >"$work/old.txt"
    cmp -s "$work/here.txt" "$work/old.txt" ||
        { diff "$work/here.txt" "$work/old.txt" | head; fail "zuvik-engine $run differs without POPCNT"; }
done
rm -f "$work/board.txt"
(cd "$work" && HOME="$work" "${old_cpu[@]}" /usr/games/zuvik --headless --script "$work/game.script") ||
    fail "zuvik --headless ended with status $? without POPCNT"
grep -q "Mov: 1" "$work/board.txt" && grep -q "WHITE move." "$work/board.txt" ||
    { cat "$work/board.txt"; fail "without POPCNT, the computer's move for Black is not on the board"; }

echo "== man zuvik"
# Minimal Debian images tell dpkg to leave man pages out; then the page in the package is read.
if grep -qs "^path-exclude=/usr/share/man" /etc/dpkg/dpkg.cfg.d/*; then
    echo "package-test: dpkg here leaves out man pages; reading the package's own"
    page() { man -l "$work/deb/usr/share/man/man6/$1.6.gz"; }
else
    page() { man 6 "$1"; }
fi
MANPAGER=cat MANWIDTH=80 page zuvik >"$work/man.txt" 2>&1 || { cat "$work/man.txt"; fail "man zuvik failed"; }
grep -q "ZUVIK(6)" "$work/man.txt" && grep -qi "draughts" "$work/man.txt" || { cat "$work/man.txt"; fail "man zuvik does not show the page"; }
MANPAGER=cat page zuvik-engine >/dev/null || fail "man zuvik-engine failed"

echo "== apt-get purge zuvik"
"${apt[@]}" purge zuvik >/dev/null
dpkg-query -W -f='${Status}' zuvik 2>/dev/null | grep -q "ok installed" && fail "zuvik is still installed"
while read -r f; do
    [ "$f" = /. ] && continue
    [ -e "$f" ] && [ ! -d "$f" ] && fail "purge left $f behind"
done <"$work/files"
snapshot >"$work/after"
left=()
while read -r f; do
    dpkg -S "$f" >/dev/null 2>&1 || left+=("$f")
done < <(comm -13 "$work/before" "$work/after")
[ ${#left[@]} -eq 0 ] || fail "left behind after purge: ${left[*]}"
gone=()
while read -r f; do
    gone+=("$f")
done < <(comm -23 "$work/before" "$work/after")
[ ${#gone[@]} -eq 0 ] || fail "removed by install and purge, though not the package's: ${gone[*]}"
echo "package-test: installed, played, benched, read and purged; nothing left behind"
