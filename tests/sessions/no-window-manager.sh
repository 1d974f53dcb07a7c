#!/usr/bin/env bash
# Starts the built program in a private X server with no window manager, where nothing keeps the
# window where the program puts it: at screen scales that are not whole, its client area must lie
# on the screen to the last device pixel; a storm of resizes, moves, unmaps and maps sent by
# another program must leave its layout as it was drawn; and a scale factor of 0, which no screen
# can have, is ignored.
#
# Usage: no-window-manager.sh <path of queens-puzzle>
set -euo pipefail

program=${1:?usage: no-window-manager.sh <path of queens-puzzle>}

here=$(dirname "$0")
# shellcheck source=tests/sessions/session.sh
source "$here/session.sh"

# The first and the last square, the one light orange, the other light red, where the design
# puts them in the window as it stands.
board_as_drawn() {
    take_screenshot &&
        [[ $(designed_pixel 54 158) == "255 192 128" &&
            $(designed_pixel 474 578) == "255 192 128" &&
            $(designed_pixel 474 518) == "255 128 128" ]]
}

# The program's own processor time, and a wait until it has used none for half a second: it has
# handled every event it was sent. A program that never comes to rest is left after 30 s (at
# rest), for the checks that follow to fail on what it shows.
cpu_ticks() {
    local pid
    pid=$(pgrep -P "$program_pid" | head -n 1)
    awk '{ print $14 + $15 }' "/proc/$pid/stat"
}

idle_since_last_look() {
    local before=$idle_ticks
    idle_ticks=$(cpu_ticks)
    ((idle_ticks == before)) || { sleep 0.5 && return 1; }
}

wait_until_idle() {
    idle_ticks=-1
    wait_until 30 idle_since_last_look || true
}

start_window() {
    local screen=$1 scale=$2
    echo "--- screen $screen at scale $scale, no window manager"
    start_server "$screen"
    QT_SCALE_FACTOR=$scale start_program "$program"
    wait_for_window
}

# The client area lies on the screen in device pixels, and shows the whole board.
run_at_scale() {
    local screen=$1 scale=$2 width=${1%x*} height=${1#*x}
    if start_window "$screen" "$scale"; then
        local place="${window_width}x${window_height}+${window_x}+${window_y}"
        if ((window_x >= 0 && window_y >= 0 && window_x + window_width <= width &&
            window_y + window_height <= height)); then
            ok "the client area $place lies on the screen"
        else
            fail "the client area $place reaches past the screen's edge"
        fi
        if poll 5 board_as_drawn; then
            ok "the board is drawn whole in the client area"
        else
            fail "the board is not drawn where the layout puts it"
        fi
    fi
    stop_session
}

# A storm sent by another program: the window is given back its place and size at its end, and
# must show the layout it had.
run_storm() {
    if start_window 1024x600 2 && poll 5 board_as_drawn; then
        ok "the board is drawn whole before the storm"
        DISPLAY=$display "$python" "$here/window_storm.py" "$window_id" \
            "$window_x" "$window_y" "$window_width" "$window_height"
        wait_until_idle
        if board_as_drawn; then
            ok "after the storm the layout is drawn as before"
        else
            fail "after the storm the layout is no longer drawn as before:"
            read_client_area &&
                echo "     client area ${window_width}x${window_height}+${window_x}+${window_y}"
        fi
    else
        fail "the board was not drawn before the storm"
    fi
    stop_session
}

# Qt takes a scale factor of 0 as it is, and shows no window; the program starts at the screen's
# own scale, and says so.
run_with_scale_factor_zero() {
    if start_window 1600x900 0; then
        local place="${window_width}x${window_height}+${window_x}+${window_y}"
        if [[ $place == 524x660+914+120 ]]; then
            ok "the window shows at its designed place and size"
        else
            fail "the client area is $place, expected 524x660+914+120"
        fi
    fi
    if grep -q "^queens-puzzle: QT_SCALE_FACTOR" "$work/program.log"; then
        ok "the program says that it ignores the factor"
    else
        fail "the program does not say that it ignores the factor; it said:"
        cat "$work/program.log"
    fi
    stop_session
}

run_at_scale 1024x600 1.5
run_at_scale 1366x768 1.25
run_at_scale 1024x600 2
run_storm
run_with_scale_factor_zero
finish
