#!/usr/bin/env bash
# Checks every shell script git tracks with shellcheck at warning level, following the libraries
# they source (.shellcheckrc): the scripts named *.sh and the tracked files that start with a
# shell's #! line. Any finding fails.
#
# Usage: shellcheck.sh <source folder>
set -euo pipefail

source=${1:?usage: shellcheck.sh <source folder>}
if ! git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "SKIP: $source is not a git checkout; the scripts to check are the ones git tracks"
    exit 77
fi
if ! command -v shellcheck >/dev/null; then
    echo "FAIL: shellcheck is missing; scripts/setup.sh installs it"
    exit 1
fi
# The source directives name the libraries from the repository's top.
cd "$source"
mapfile -t scripts < <(git ls-files '*.sh' ':!:third_party/**'
    git ls-files ':!:*.sh' ':!:third_party/**' | while read -r file; do
        [[ -f $file ]] && head -n 1 "$file" | grep -Eq '^#! *(/usr/bin/env +)?(/bin/)?(ba)?sh\b' &&
            echo "$file"
    done)
if shellcheck -x -S warning "${scripts[@]}"; then
    echo "ok: ${#scripts[@]} shell scripts without findings at warning level"
else
    echo "FAIL: shellcheck has findings in the scripts above"
    exit 1
fi
