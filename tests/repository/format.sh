#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as its .clang-format says.
#
# Usage: format.sh <source folder>
set -euo pipefail

source=${1:?usage: format.sh <source folder>}
if ! git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "SKIP: $source is not a git checkout; the files to check are the ones git tracks"
    exit 77
fi
# The third-party sources are kept as their authors wrote them.
mapfile -t files < <(git -C "$source" ls-files '*.cpp' '*.h' ':!:third_party/**')
cd "$source"
if clang-format --dry-run --Werror "${files[@]}"; then
    echo "ok: ${#files[@]} files formatted as .clang-format says"
else
    echo "FAIL: format the files above with: clang-format -i FILE"
    exit 1
fi
