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
bus_launcher=/usr/libexec/at-spi-bus-launcher
# Debian's own interpreter, for which python3-pyatspi is installed; another python3 may come
# first on PATH.
python=/usr/bin/python3

if [[ -z ${QUEENS_IN_TEST_SESSION-} ]]; then
    if [[ ! -x $program ]]; then
        echo "FAIL: $program is not an executable program"
        exit 2
    fi
    for tool in xvfb-run dbus-run-session xdotool "$bus_launcher" "$python"; do
        if ! command -v "$tool" >/dev/null; then
            echo "FAIL: $tool is missing; scripts/setup.sh installs it"
            exit 2
        fi
    done
    QUEENS_IN_TEST_SESSION=1 exec timeout -s KILL 180 \
        xvfb-run --auto-servernum --server-args="-screen 0 1600x900x24 -nolisten tcp" \
        dbus-run-session -- bash "$0" "$program"
fi

# From here on inside the X server and the D-Bus session.
work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
launcher_pid=""
program_pid=""

cleanup() {
    local pid
    for pid in "$program_pid" "$launcher_pid"; do
        [[ -n $pid ]] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Asks the session bus itself, so as not to have it start a launcher of its own.
accessibility_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}

"$bus_launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
for _ in $(seq 100); do
    accessibility_bus_up && break
    sleep 0.1
done
if ! accessibility_bus_up; then
    echo "FAIL: the accessibility bus did not start:"
    cat "$work/launcher.log"
    exit 1
fi

XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$work/program.log" 2>&1 &
program_pid=$!

status=0
"$python" "$here/screen_reader_check.py" || status=$?
if ((status != 0)); then
    echo "The program said:"
    cat "$work/program.log"
    echo "FAIL: the screen-reader run failed"
    exit 1
fi
echo "ok: all checks passed"
