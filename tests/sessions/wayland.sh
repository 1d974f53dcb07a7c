#!/usr/bin/env bash
# Runs the built program natively on Wayland, as on Debian's GNOME and Plasma desktops: in weston
# on its headless back end, with Qt's Wayland plugin and no X display to fall back on, and
# followed through AT-SPI (the board's squares are pressed through it, as no input device can
# be driven on a headless compositor). wayland_check.py beside this script does the reading and
# the playing; on failure, a screenshot of the compositor's screen is kept in a folder of its own
# under $TMPDIR (or /tmp), which the failure report names.
#
# Usage: wayland.sh <path of queens-puzzle>
set -euo pipefail

program=${1:?usage: wayland.sh <path of queens-puzzle>}
here=$(cd "$(dirname "$0")" && pwd)
session_tools=(weston weston-screenshooter)
session_seconds=120
# shellcheck source=tests/sessions/session.sh
source "$here/session.sh"

export XDG_RUNTIME_DIR="$work/runtime"
start_accessibility_bus
start_background "$work/weston.log" weston --backend=headless-backend.so --use-pixman \
    --width=1024 --height=768 --socket=queens-wayland --idle-time=0 --debug
if ! wait_until 10 test -S "$XDG_RUNTIME_DIR/queens-wayland"; then
    echo "FAIL: weston did not start:"
    cat "$work/weston.log"
    exit 1
fi

# Native Wayland only: with no X display, the program cannot fall back on XWayland.
unset DISPLAY
WAYLAND_DISPLAY=queens-wayland QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    start_background "$work/program.log" "$program"

# A screenshot of the compositor's screen, kept past the work folder's removal at exit.
keep_screenshot() {
    local kept
    kept=$(mktemp -d "${TMPDIR:-/tmp}/queens-wayland.XXXXXX")
    if (cd "$kept" && WAYLAND_DISPLAY=queens-wayland weston-screenshooter) >"$work/shot.log" 2>&1
    then
        echo "The compositor's screen is kept in $kept"
    else
        rm -rf "$kept"
        echo "No screenshot of the compositor's screen:"
        cat "$work/shot.log"
    fi
}
failure_reports=(keep_screenshot)
run_checker "Wayland run" "$here/wayland_check.py"
