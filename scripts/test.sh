#!/usr/bin/env bash
# Sets up, builds and runs every test: the browser page is built first; the tests run in the
# release build, then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer
# (the browser page's among them, against the one page). The second pass runs even when the first
# fails, so that one run shows every failure; the exit status is non-zero if either failed, and
# the last line names every test that failed in each pass.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/build-web.sh
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=()
for preset in default sanitize; do
  if ! { cmake --preset "$preset" && cmake --build --preset "$preset"; }; then
    failed+=("$preset: the build failed;")
  elif ! ctest --preset "$preset" | tee "$log"; then
    # ctest ends with "The following tests FAILED:" and a line "<number> - <name> (<outcome>)"
    # for each.
    mapfile -t tests < <(sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - //p' \
      "$log")
    tests=("${tests[@]/%/,}")
    failed+=("$preset:" "${tests[@]:-ctest failed}")
    failed[-1]=${failed[-1]%,}\;
  fi
done
if ((${#failed[@]})); then
  last=${failed[*]}
  echo "FAIL: the tests did not all pass in ${last%;}"
  exit 1
fi
echo "ok: both passes passed"
