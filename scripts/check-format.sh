#!/usr/bin/env bash
# Fails when a C++ file is not as clang-format-14 lays it out (.clang-format at the root).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
mapfile -t files < <(find src tests fuzz tools \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) | sort)
clang-format-14 --dry-run -Werror "${files[@]}"
echo "check-format: ${#files[@]} files formatted"
