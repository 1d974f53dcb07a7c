#!/usr/bin/env bash
# Plays the built program with key presses alone and follows it as a screen reader does, through
# the platform's accessibility interface (AT-SPI): in a private X server and a private D-Bus
# session with its own accessibility bus. screen_reader_check.py beside this script does the
# reading and the playing.
#
# Usage: screen-reader.sh <path of queens-puzzle>
set -euo pipefail

program=${1:?usage: screen-reader.sh <path of queens-puzzle>}
here=$(cd "$(dirname "$0")" && pwd)
session_tools=()
session_seconds=180
# shellcheck source=tests/sessions/session.sh
source "$here/session.sh"

start_accessibility_bus
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    start_background "$work/program.log" "$program"

run_checker "screen-reader run" "$here/screen_reader_check.py"
