#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh start
cmake --preset default
cmake --build --preset default --target queens-puzzle
exec build/queens-puzzle "$@"
