#!/usr/bin/env bash
# Starts each benchmark script where a program it measures is not built, as in a fresh clone:
# each must end at once with one line that names the missing program and says how to build it.
#
# Usage: bench-scripts.sh <source folder> <built program>
set -euo pipefail

source=${1:?usage: bench-scripts.sh <source folder> <built program>}
program=${2:?usage: bench-scripts.sh <source folder> <built program>}
missing=/nonexistent/build
linux_build="cmake --preset default && cmake --build --preset default"
failures=0

# script|arguments (one a word)|the missing program|how to build it
cases=(
    "startup.sh|$missing/queens-puzzle|$missing/queens-puzzle|$linux_build"
    "startup.sh|$program 1 $missing/queens-bare-window|$missing/queens-bare-window|$linux_build"
    "mode-switch-memory.sh|$missing/queens-puzzle|$missing/queens-puzzle|$linux_build"
    "screen-reader-search.sh|$missing/queens-puzzle|$missing/queens-puzzle|$linux_build"
    "windows-search.sh|1 $missing/queens-puzzle|$missing/queens-puzzle|$linux_build"
    "windows-search.sh|1 $program $missing/queens-puzzle.exe|$missing/queens-puzzle.exe|bash scripts/build-windows.sh"
)
for case in "${cases[@]}"; do
    IFS='|' read -r script arguments absent build <<<"$case"
    read -r -a words <<<"$arguments"
    expected="$script: no program at $absent; build it with $build"
    status=0
    said=$(bash "$source/bench/$script" "${words[@]}" 2>&1 >/dev/null) || status=$?
    if [[ $status -eq 1 && $said == "$expected" ]]; then
        echo "ok   $script $arguments: $said"
    else
        echo "FAIL $script $arguments: status $status, said:"
        echo "$said"
        echo "     expected: $expected"
        failures=$((failures + 1))
    fi
done
((failures == 0)) || exit 1
