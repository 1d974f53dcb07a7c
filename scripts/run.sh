#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
if [ -x build/queens-puzzle ]; then
  exec build/queens-puzzle "$@"
fi
echo "Built the puzzle core; the window is not part of this build yet."
