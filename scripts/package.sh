#!/usr/bin/env bash
# Builds the Debian package: build-deb/zuvik_VERSION_ARCH.deb, from a copy of the committed
# and working-tree sources (so the tree stays clean), then checks it with lintian.
#   scripts/package.sh            installs the build tools that are missing first
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/build.sh"
root="$ZUVIK_ROOT"
"$root/scripts/install-deps.sh" package
out="$root/build-deb"
version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
src="$out/zuvik-$version"
rm -rf "$out"
mkdir -p "$src"
# Every file git knows of, as it is in the working tree; without git (an unpacked tarball),
# the tree without its build folders.
if command -v git >/dev/null && git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ ! -e "$f" ] || printf '%s\0' "$f"; done |
        tar --null -T - -cf -) | tar -xf - -C "$src"
else
    (cd "$root" && tar --exclude='./build*' --exclude='./out' --exclude=node_modules --exclude=./.git -cf - .) |
        tar -xf - -C "$src"
fi
cd "$src"
DEB_BUILD_OPTIONS="parallel=$ZUVIK_JOBS${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}" \
    dpkg-buildpackage -us -uc -b >"$out/build.log" 2>&1 || { tail -40 "$out/build.log"; exit 1; }
cd "$out"
deb="$(ls zuvik_"$version"_*.deb)"
echo "package: $out/$deb"
# lintian: errors fail; warnings are shown (each is fixed or explained in debian/).
lintian --fail-on error --info "$deb" | tee "$out/lintian.txt"
