#!/usr/bin/env bash
# Starts the built program in a private X server, as a user starts it, and checks where its
# window appears and what it shows: at its designed place on a large screen, moved just enough
# to fit on a small one. No window manager runs, so the window's client area sits exactly where
# the program puts it.
#
# Usage: end-to-end.sh <path of queens-puzzle>
set -euo pipefail

program=${1:?usage: end-to-end.sh <path of queens-puzzle>}

# shellcheck source=tests/sessions/session.sh
source "$(dirname "$0")/session.sh"

board_painted() {
    take_screenshot && [[ $(designed_pixel 54 138) == "255 192 128" ]]
}

check_empty_board() {
    local column row offset dx dy checks=() colour
    for column in 1 3 4 6 8; do
        for row in 1 2 5 7 8; do
            colour="255 192 128"
            (((column ^ row) & 1)) && colour="255 128 128"
            for offset in "10 10" "30 30" "50 45"; do
                read -r dx dy <<<"$offset"
                checks+=("$((24 + (column - 1) * 60 + dx)) $((128 + (row - 1) * 60 + dy)) $colour")
            done
        done
    done
    expect_pixels "the board is empty: squares in their chequer colours, no queen, no stroke" \
        "${checks[@]}"
}

check_message_line() {
    local darkest
    darkest=$(darkest_grey "240x20+$((window_x + 24))+$((window_y + 624))")
    if ((darkest < 80)); then
        ok "the message line shows dark text (darkest grey $darkest)"
    else
        fail "the message line shows no text (darkest grey $darkest)"
    fi
}

# One start of the program on a screen of the given size; the window must show at (x, y).
run_on_screen() {
    local screen=$1 expected_x=$2 expected_y=$3
    echo "--- screen $screen"
    start_server "$screen"
    start_program "$program"
    if ! wait_for_window; then
        stop_session
        return
    fi

    local size="${window_width}x${window_height}"
    if [[ $size == 524x660 ]]; then
        ok "client area is 524x660"
    else
        fail "client area is $size, expected 524x660"
    fi
    if [[ $window_x == "$expected_x" && $window_y == "$expected_y" ]]; then
        ok "window at ($window_x,$window_y)"
    else
        fail "window at ($window_x,$window_y), expected ($expected_x,$expected_y)"
    fi

    if ! poll 5 board_painted; then
        fail "the board was not painted within 5 s"
        stop_session
        return
    fi
    expect_pixels "the frame's corners are black" \
        "22 126 0 0 0" "505 609 0 0 0" "23 127 0 0 0" "504 608 0 0 0" "22 609 0 0 0"
    expect_pixels "square (1,1) is light orange, (2,1) light red" \
        "54 138 255 192 128" "114 138 255 128 128"
    check_empty_board
    check_message_line
    stop_session
}

run_on_screen 1600x900 914 120
run_on_screen 1024x768 500 108
finish
