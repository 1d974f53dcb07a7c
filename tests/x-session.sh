# Sourced by the test scripts that start the program, in a private X server as a user starts it
# or with none: a work folder removed at exit, the X server and the program, polling, and the
# tally of checks.
# The script that sources it has set -euo pipefail, and has set program to the path of the
# program it runs, where it runs one.

if [[ -n ${program-} && ! -x $program ]]; then
    echo "FAIL: $program is not an executable program"
    exit 2
fi

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
server_pid=""
program_pid=""
failures=0

stop() {
    local pid=$1
    [[ -n $pid ]] || return 0
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

stop_session() {
    stop "$program_pid"
    program_pid=""
    stop "$server_pid"
    server_pid=""
}

cleanup() {
    stop_session
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

ok() { echo "ok   $*"; }
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# Ends the script with the tally of its checks.
finish() {
    if ((failures)); then
        echo "FAIL: $failures check(s) failed"
        exit 1
    fi
    echo "ok: all checks passed"
    exit 0
}

# Polls a command for up to the given number of seconds, giving up early once the program
# started last has ended.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    while ((SECONDS < deadline)); do
        "$@" && return 0
        if [[ -n $program_pid ]] && ! kill -0 "$program_pid" 2>/dev/null; then
            return 1
        fi
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on a free display with the given screen size; sets display.
start_server() {
    local screen=$1
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    server_pid=$!
    if ! poll 10 test -s "$work/display"; then
        echo "FAIL the X server did not start:"
        cat "$work/xvfb.log"
        exit 1
    fi
    display=":$(head -n 1 "$work/display")"
}

# Starts the given command on the display; its output goes to $work/program.log.
start_program() {
    DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
        timeout -s KILL 60 "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
}

window_info() {
    timeout 5 xwininfo -display "$display" -name "queens puzzle" >"$work/window" 2>/dev/null
}

window_viewable() {
    window_info && grep -q "Map State: IsViewable" "$work/window"
}

window_field() {
    sed -n "s/^ *$1: *\([-0-9]*\).*/\1/p" "$work/window"
}

# Reads the window's client area into window_x, window_y, window_width and window_height, and its
# X window id into window_id.
read_client_area() {
    window_info || return 1
    window_x=$(window_field "Absolute upper-left X")
    window_y=$(window_field "Absolute upper-left Y")
    window_width=$(window_field Width)
    window_height=$(window_field Height)
    window_id=$(sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' "$work/window")
}

# Waits for the program's window to show, for up to the given number of seconds (10 where none
# is given); sets window_x and window_y, the screen position of its client area. Fails, with what
# the program said, if no window shows.
wait_for_window() {
    local seconds=${1:-10}
    if ! poll "$seconds" window_viewable; then
        fail "no window \"queens puzzle\" was shown (waited up to $seconds s); the program said:"
        cat "$work/program.log"
        return 1
    fi
    ok "the window \"queens puzzle\" is shown"
    window_x=$(window_field "Absolute upper-left X")
    window_y=$(window_field "Absolute upper-left Y")
}
