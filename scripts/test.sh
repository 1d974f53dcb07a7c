#!/usr/bin/env bash
# Sets up, builds and runs every test: the browser page is built first; the tests run in the
# release build, then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer
# (the browser page's among them, against the one page). The second pass runs even when the first
# fails, so that one run shows every failure; the exit status is non-zero if either failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/build-web.sh
failed=()
for preset in default sanitize; do
  if ! { cmake --preset "$preset" && cmake --build --preset "$preset" && ctest --preset "$preset"; }
  then
    failed+=("$preset")
  fi
done
if ((${#failed[@]})); then
  echo "FAIL: the tests did not all pass in: ${failed[*]}"
  exit 1
fi
echo "ok: both passes passed"
