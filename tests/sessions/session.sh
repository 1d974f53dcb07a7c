# shellcheck shell=bash
# Sourced by the scripts that start the program, as a user starts it or with no display at all:
# a work folder and the processes started here, removed and stopped at exit; a private X server
# with the program on it, and the window read off the screen; the tally of checks. A script that
# follows the program as assistive technology does asks, by setting session_seconds, for a whole
# private session: it is run again inside a private X server (xvfb-run) and a private D-Bus
# session, with a private accessibility bus and processes in the background.
#
# Inputs, set by the sourcing script (which has set -euo pipefail) before it sources this file:
#   program          the path of the program it runs, where it runs one; checked here
#   session_seconds  for a private session: how long the whole run may take on an idle machine
#                    (it grows with the load, as the waits of tests/waiting.sh do)
#   session_tools    for a private session: the commands it needs besides the common ones
#   failure_reports  commands run_checker runs when the checker fails (set any time before)
#
# Outputs:
#   work             the work folder, with runtime/ for XDG_RUNTIME_DIR; removed at exit
#   python           Debian's own interpreter, for which python3-xlib and python3-pyatspi are
#                    installed (another python3 may come first on PATH)
#   at_exit          commands run at exit once every process started here has ended; append
#   display, server_pid, program_pid
#                    the X server start_server started, and the program start_program started
#   window_x, window_y, window_width, window_height, window_id
#                    the window's client area on the screen, and its X window id, as
#                    wait_for_window and read_client_area read them
#   covering_queens  five squares, "column row" each, whose queens cover the board
#   functions        those of tests/waiting.sh; checks: ok, fail, finish, poll, run_checker;
#                    processes: stop, stop_session,
#                    start_server, start_program, start_background, start_accessibility_bus;
#                    the window: window_info, window_viewable, window_field, read_client_area,
#                    wait_for_window; the screen: take_screenshot, screen_colours,
#                    designed_point, designed_pixel, expect_pixels, darkest_grey, click_designed,
#                    square_middle, click_squares

declare -g program session_seconds
declare -ga session_tools failure_reports
python=/usr/bin/python3
# shellcheck source=tests/waiting.sh
source "$(dirname "${BASH_SOURCE[0]}")/../waiting.sh"

if [[ -n ${program-} && ! -x $program ]]; then
    echo "FAIL: $program is not an executable program"
    exit 2
fi

bus_launcher=/usr/libexec/at-spi-bus-launcher
if [[ -n ${session_seconds-} && -z ${QUEENS_IN_TEST_SESSION-} ]]; then
    for tool in xvfb-run dbus-run-session xdotool "$bus_launcher" "$python" "${session_tools[@]}"; do
        if ! command -v "$tool" >/dev/null; then
            echo "FAIL: $tool is missing; scripts/setup.sh installs it"
            exit 2
        fi
    done
    QUEENS_IN_TEST_SESSION=1 exec timeout -s KILL "$(scaled_seconds "$session_seconds")" \
        xvfb-run --auto-servernum --server-args="-screen 0 1600x900x24 -nolisten tcp" \
        dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
server_pid=""
program_pid=""
background_pids=()
at_exit=()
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

# Stops the background processes in the reverse order of their start, so that each still has
# what it was started on while it ends (a screen reader its accessibility bus); one that does not
# end within 5 s of SIGTERM is killed.
stop_background() {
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
}

cleanup() {
    stop_background
    stop_session
    local command
    for command in "${at_exit[@]}"; do
        $command
    done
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

# Runs a Python checker (its path, then its arguments) and ends the script with its verdict: where
# it fails, after the failure_reports and what the program said, with "FAIL: the <what> failed".
run_checker() {
    local what=$1 status=0 report
    shift
    "$python" "$@" || status=$?
    if ((status != 0)); then
        for report in "${failure_reports[@]}"; do
            $report
        done
        echo "The program said:"
        cat "$work/program.log"
        echo "FAIL: the $what failed"
        exit 1
    fi
    echo "ok: all checks passed"
    exit 0
}

program_running() {
    [[ -z $program_pid ]] || kill -0 "$program_pid" 2>/dev/null
}

# Waits for a command as wait_until does, giving up early once the program started last has
# ended.
poll() {
    local wait_gives_up_early=program_running
    wait_until "$@"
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
        timeout -s KILL "$(scaled_seconds 60)" "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
}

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
    wait_until 10 accessibility_bus_up && return 0
    echo "FAIL: the accessibility bus did not start:"
    cat "$work/launcher.log"
    exit 1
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

# The client area as the last window_info read it.
# shellcheck disable=SC2034 # the window_* variables are read by the sourcing scripts
read_window_fields() {
    window_x=$(window_field "Absolute upper-left X")
    window_y=$(window_field "Absolute upper-left Y")
    window_width=$(window_field Width)
    window_height=$(window_field Height)
    window_id=$(sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' "$work/window")
}

# Reads the window's client area as it is now.
read_client_area() {
    window_info && read_window_fields
}

# Waits for the program's window to show, for up to the given number of seconds at rest (10
# where none is given), and reads its client area. Fails, with what the program said, if no
# window shows.
wait_for_window() {
    local seconds=${1:-10}
    if ! poll "$seconds" window_viewable; then
        fail "no window \"queens puzzle\" was shown; the program said:"
        cat "$work/program.log"
        return 1
    fi
    ok "the window \"queens puzzle\" is shown"
    read_window_fields
}

# Takes a screenshot of the whole screen, into $work/shot.png.
take_screenshot() {
    timeout "$(scaled_seconds 10)" import -display "$display" -window root "$work/shot.png"
}

# Prints the colours "r g b" of the given points of the last screenshot, one a line; each point
# is "x y" on the screen.
screen_colours() {
    local point x y format=""
    for point in "$@"; do
        read -r x y <<<"$point"
        format+="%[fx:int(255*p{$x,$y}.r+.5)] %[fx:int(255*p{$x,$y}.g+.5)] "
        format+="%[fx:int(255*p{$x,$y}.b+.5)]\n"
    done
    timeout 10 convert "$work/shot.png" -format "$format" info:
}

# Prints the screen point "x y" of a point of the window's design (524 x 660), scaled to the
# client area the window has.
designed_point() {
    echo "$((window_x + $1 * window_width / 524)) $((window_y + $2 * window_height / 660))"
}

# The colour "r g b" of the last screenshot at a point of the window's design.
designed_pixel() {
    screen_colours "$(designed_point "$1" "$2")"
}

# Checks pixels of the last screenshot; each check is "x y r g b", the point in the window's
# design.
expect_pixels() {
    local what=$1 pixel_check x y r g b designed=() on_screen=() wanted=() seen i bad=0
    shift
    for pixel_check in "$@"; do
        read -r x y r g b <<<"$pixel_check"
        designed+=("$x,$y")
        on_screen+=("$(designed_point "$x" "$y")")
        wanted+=("$r $g $b")
    done
    mapfile -t seen < <(screen_colours "${on_screen[@]}")
    for i in "${!designed[@]}"; do
        if [[ ${seen[i]-none} != "${wanted[i]}" ]]; then
            fail "$what: pixel at designed (${designed[i]}) is (${seen[i]-none})," \
                "expected (${wanted[i]})"
            bad=1
        fi
    done
    ((bad)) || ok "$what"
}

# The darkest grey, 0 to 255, in the given rectangle ("WIDTHxHEIGHT+X+Y" on the screen) of the
# last screenshot.
darkest_grey() {
    timeout 10 convert "$work/shot.png" -crop "$1" +repage -colorspace gray \
        -format '%[fx:int(255*minima)]' info:
}

# Clicks a point of the window's design.
click_designed() {
    local x y
    read -r x y <<<"$(designed_point "$1" "$2")"
    DISPLAY=$display xdotool mousemove --sync "$x" "$y" click 1
}

# Prints the middle "x y" of the board's square in the given column and row, in the window's
# design.
square_middle() {
    echo "$((24 + ($1 - 1) * 60 + 30)) $((128 + ($2 - 1) * 60 + 30))"
}

# shellcheck disable=SC2034 # read by the sourcing scripts
covering_queens=("1 1" "3 2" "5 3" "2 4" "4 5")

# Clicks the middle of each given square, "column row".
click_squares() {
    local square column row x y
    for square in "$@"; do
        read -r column row <<<"$square"
        read -r x y <<<"$(square_middle "$column" "$row")"
        click_designed "$x" "$y"
    done
}
