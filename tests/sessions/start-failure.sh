#!/usr/bin/env bash
# Starts the built program where its window system cannot start: with no display to reach, as
# from a text console or a broken desktop, with a window-system plugin that is not installed or
# cannot start, and with one that starts with no screen. It must end at once with exit status 1
# and one line on standard error that says what failed, and write nothing else.
#
# Usage: start-failure.sh <path of queens-puzzle>
set -euo pipefail

program=${1:?usage: start-failure.sh <path of queens-puzzle>}

# shellcheck source=tests/sessions/session.sh
source "$(dirname "$0")/session.sh"

# A display number with no X server behind it.
free_display() {
    local number
    for ((number = 90; ; number++)); do
        [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]] || break
    done
    echo ":$number"
}

# Runs the program with DISPLAY as given ("unset" for none), no Wayland display and the given
# window-system plugin ("default" for Qt's choice); expects exit status 1 and one line on standard
# error that matches the given pattern.
expect_plain_failure() {
    local display=$1 platform=$2 expected=$3 status=0 settings=(-u DISPLAY -u QT_QPA_PLATFORM)
    [[ $display == unset ]] || settings+=("DISPLAY=$display")
    [[ $platform == default ]] || settings+=("QT_QPA_PLATFORM=$platform")
    echo "--- DISPLAY $display, window-system plugin $platform"
    env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "${settings[@]}" XDG_RUNTIME_DIR="$work/runtime" \
        timeout -s KILL 30 "$program" >"$work/out" 2>"$work/err" </dev/null || status=$?
    if ((status == 1)); then
        ok "exit status 1"
    else
        fail "exit status $status, expected 1"
    fi
    # shellcheck disable=SC2053 # the expected line is a pattern
    if [[ $(cat "$work/err") == $expected && $(wc -l <"$work/err") == 1 ]]; then
        ok "standard error is the one line: $expected"
    else
        fail "standard error, expected the one line: $expected; it was:"
        cat "$work/err"
    fi
    if [[ -s $work/out ]]; then
        fail "standard output is not empty:"
        cat "$work/out"
    fi
}

display=$(free_display)
expect_plain_failure unset default "queens-puzzle: could not open a display: DISPLAY is not set"
expect_plain_failure "$display" default "queens-puzzle: could not open display \"$display\""
expect_plain_failure "$display" xcb "queens-puzzle: could not open display \"$display\""

# A plugin that is not installed, named with the ones that are.
not_installed='queens-puzzle: the window-system plugin "nosuch" is not installed; installed are: '
expect_plain_failure "$display" nosuch "$not_installed*offscreen*xcb*"
installed=$(sed -n "s/^$not_installed//p" "$work/err")

# Wayland's plugin with no Wayland display to reach: it cannot start where it is installed.
if [[ ", $installed, " == *", wayland, "* ]]; then
    expect_plain_failure "$display" wayland \
        'queens-puzzle: the window-system plugin "wayland" could not start: ?*'
else
    expect_plain_failure "$display" wayland \
        "queens-puzzle: the window-system plugin \"wayland\" is not installed; installed are: $installed"
fi

# The frame-buffer plugin with no frame buffer it may use starts with no screen at all.
if [[ ", $installed, " == *", linuxfb, "* && ! -w /dev/fb0 ]]; then
    expect_plain_failure unset linuxfb \
        'queens-puzzle: the window-system plugin "linuxfb" has no screen: ?*'
fi

finish
