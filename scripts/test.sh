#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build first, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default sanitize
ctest --preset default
ctest --preset sanitize
