#!/usr/bin/env bash
# Starts the built program where no display can be opened, as from a text console or a broken
# desktop: it must end at once with exit status 1 and one line on standard error that names the
# display it tried, and write nothing else.
#
# Usage: no-display.sh <path of queens-puzzle>
set -euo pipefail

program=${1:?usage: no-display.sh <path of queens-puzzle>}
if [[ ! -x $program ]]; then
    echo "FAIL: $program is not an executable program"
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A display number with no X server behind it.
free_display() {
    local number
    for ((number = 90; ; number++)); do
        [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]] || break
    done
    echo ":$number"
}

# Runs the program with DISPLAY as given ("unset" for none) and no other way to a display;
# expects exit status 1 and exactly the given line on standard error.
expect_plain_failure() {
    local display=$1 expected=$2 status=0 display_setting=(-u DISPLAY)
    [[ $display == unset ]] || display_setting=("DISPLAY=$display")
    echo "--- DISPLAY $display"
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${display_setting[@]}" \
        timeout -s KILL 30 "$program" >"$work/out" 2>"$work/err" </dev/null || status=$?
    if ((status == 1)); then
        echo "ok   exit status 1"
    else
        echo "FAIL exit status $status, expected 1"
        failures=$((failures + 1))
    fi
    if [[ $(cat "$work/err") == "$expected" ]]; then
        echo "ok   standard error is the one line: $expected"
    else
        echo "FAIL standard error, expected the one line: $expected; it was:"
        cat "$work/err"
        failures=$((failures + 1))
    fi
    if [[ -s $work/out ]]; then
        echo "FAIL standard output is not empty:"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}

expect_plain_failure unset "queens-puzzle: could not open a display: DISPLAY is not set"
display=$(free_display)
expect_plain_failure "$display" "queens-puzzle: could not open display \"$display\""

if ((failures)); then
    echo "FAIL: $failures check(s) failed"
    exit 1
fi
echo "ok: all checks passed"
