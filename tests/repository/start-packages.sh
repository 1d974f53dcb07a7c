#!/usr/bin/env bash
# Checks what the start command (scripts/run.sh) installs on a fresh Debian: apt, simulating the
# install of the start packages onto a system with nothing installed, must pull in none of the
# packages only the tests need, and a number of packages near what building and starting need.
# Reads apt's package lists as they are and fetches nothing; where apt has none, it says so and
# counts as skipped.
#
# Usage: start-packages.sh <source folder>
set -euo pipefail

source=${1:?usage: start-packages.sh <source folder>}
# The packages the simulation installs onto an empty system: 330 on Debian 12 and 342 on
# Debian 13 (onto a fresh Debian 12 root, which holds some of them, the start command installs
# 284), where the test packages too would take over 700.
fewest=250
most=420

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An empty package status of apt's own: a system with nothing installed, this one's left alone.
: >"$work/status"
apt_options=(-q -o "Dir::State::status=$work/status" -o Debug::NoLocking=1)

if ! apt-cache "${apt_options[@]}" show dpkg >/dev/null 2>&1; then
    echo "SKIP: apt has no package lists here to simulate from (apt-get update makes them)"
    exit 77
fi

mapfile -t start < <(bash "$source/scripts/setup.sh" start --list)
mapfile -t everything < <(bash "$source/scripts/setup.sh" test --list)
lines() { printf '%s\n' "$@"; }
mapfile -t test_only < <(lines "${everything[@]}" | grep -vxF -f <(lines "${start[@]}"))

if ! apt-get install -s --no-install-recommends "${apt_options[@]}" "${start[@]}" \
    >"$work/simulation" 2>&1; then
    echo "FAIL: apt cannot install the start packages:"
    cat "$work/simulation"
    exit 1
fi
mapfile -t installed < <(awk '$1 == "Inst" { print $2 }' "$work/simulation")

failures=0
pulled_in=$(lines "${installed[@]}" | grep -xF -f <(lines "${test_only[@]}") || true)
if [[ -z $pulled_in ]]; then
    echo "ok   the ${#start[@]} start packages bring none of the ${#test_only[@]} test packages"
else
    echo "FAIL the start packages pull in test packages:" $pulled_in
    failures=$((failures + 1))
fi
if ((${#installed[@]} >= fewest && ${#installed[@]} <= most)); then
    echo "ok   the start packages install ${#installed[@]} packages onto an empty system"
else
    echo "FAIL the start packages install ${#installed[@]} packages onto an empty system," \
        "expected $fewest to $most"
    failures=$((failures + 1))
fi
((failures == 0)) || exit 1
