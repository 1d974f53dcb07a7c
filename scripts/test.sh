#!/usr/bin/env bash
# Sets up, builds and runs every test: in the release build first, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer. The second pass runs even when the first
# fails, so that one run shows every failure; the exit status is non-zero if either failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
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
