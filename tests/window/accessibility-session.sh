# Sourced by the tests that follow the program as assistive technology does. Run plainly, it
# runs the sourcing script again inside a private X server and a private D-Bus session; inside
# them, it gives the script a work folder and a way to start background processes, all removed
# or stopped at exit, and starts a private accessibility bus.
#
# The sourcing script has set -euo pipefail, and sets program (the path of the built program),
# session_tools (the commands it needs besides the common ones) and session_seconds (how long
# the whole run may take) before it sources this file.

bus_launcher=/usr/libexec/at-spi-bus-launcher

if [[ -z ${QUEENS_IN_TEST_SESSION-} ]]; then
    if [[ ! -x $program ]]; then
        echo "FAIL: $program is not an executable program"
        exit 2
    fi
    for tool in xvfb-run dbus-run-session xdotool "$bus_launcher" "${session_tools[@]}"; do
        if ! command -v "$tool" >/dev/null; then
            echo "FAIL: $tool is missing; scripts/setup.sh installs it"
            exit 2
        fi
    done
    QUEENS_IN_TEST_SESSION=1 exec timeout -s KILL "$session_seconds" \
        xvfb-run --auto-servernum --server-args="-screen 0 1600x900x24 -nolisten tcp" \
        dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
background_pids=()
# Commands that the sourcing scripts add, run at exit once the background processes have ended.
after_background=()

# Stops the background processes in the reverse order of their start, so that each still has
# what it was started on while it ends (a screen reader its accessibility bus); one that does not
# end within 5 s of SIGTERM is killed.
cleanup() {
    local index pid killer
    for ((index = ${#background_pids[@]} - 1; index >= 0; index--)); do
        pid=${background_pids[index]}
        kill "$pid" 2>/dev/null || continue
        (sleep 5 && kill -KILL "$pid" 2>/dev/null) &
        killer=$!
        wait "$pid" 2>/dev/null || true
        kill "$killer" 2>/dev/null || true
        wait "$killer" 2>/dev/null || true
    done
    local command
    for command in "${after_background[@]}"; do
        $command
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Starts the command in the background, with its output in the given file; stopped at exit.
start_background() {
    local output=$1
    shift
    "$@" >"$output" 2>&1 &
    background_pids+=($!)
}

# Asks the session bus itself, so as not to have it start a launcher of its own.
accessibility_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}

start_accessibility_bus() {
    start_background "$work/launcher.log" "$bus_launcher" --launch-immediately
    for _ in $(seq 100); do
        accessibility_bus_up && return 0
        sleep 0.1
    done
    echo "FAIL: the accessibility bus did not start:"
    cat "$work/launcher.log"
    exit 1
}
