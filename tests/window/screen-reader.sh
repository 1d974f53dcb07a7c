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
# Debian's own interpreter, for which python3-pyatspi is installed; another python3 may come
# first on PATH.
python=/usr/bin/python3
session_tools=("$python")
session_seconds=180
source "$here/accessibility-session.sh"

start_accessibility_bus
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    start_background "$work/program.log" "$program"

status=0
"$python" "$here/screen_reader_check.py" || status=$?
if ((status != 0)); then
    echo "The program said:"
    cat "$work/program.log"
    echo "FAIL: the screen-reader run failed"
    exit 1
fi
echo "ok: all checks passed"
