#!/usr/bin/env bash
# Runs the README's test command on a fresh Debian 13 ("trixie") system; see fresh-debian.sh.
set -euo pipefail
exec bash "$(dirname "$0")/fresh-debian.sh" 13 "bash scripts/test.sh"
