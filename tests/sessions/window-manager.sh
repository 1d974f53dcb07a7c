#!/usr/bin/env bash
# Starts the built program under a real window manager (openbox), with a panel that reserves the
# bottom of the screen, and checks that the whole window, frame included, lands in the work area
# the window manager reports: at its designed place where it fits, moved where it does not, and
# drawn smaller where even that cannot fit, as on a 1366 x 768 laptop at 125 %. There the message
# line must be on the screen, and clicks on the smaller board must place queens.
#
# Usage: window-manager.sh <path of queens-puzzle>
set -euo pipefail

program=${1:?usage: window-manager.sh <path of queens-puzzle>}

here=$(dirname "$0")
# shellcheck source=tests/sessions/session.sh
source "$here/session.sh"

panel_height=30
wm_pid=""
panel_pid=""

stop_desktop() {
    stop "$program_pid"
    program_pid=""
    stop "$panel_pid"
    panel_pid=""
    stop "$wm_pid"
    wm_pid=""
    stop_session
}

wm_running() {
    xprop -display "$display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# Prints the work area as "x y width height".
work_area() {
    xprop -display "$display" -root _NET_WORKAREA 2>/dev/null |
        sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'
}

work_area_is() {
    [[ $(work_area) == "$1" ]]
}

# Starts openbox, on a configuration of its own, and the panel; waits until the work area leaves
# the panel out.
start_desktop() {
    local screen=$1 screen_height=${1#*x}
    start_server "$screen"
    mkdir -p "$work/config"
    DISPLAY=$display XDG_CONFIG_HOME="$work/config" HOME="$work" openbox \
        >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    if ! poll 10 wm_running; then
        fail "openbox did not start:"
        cat "$work/openbox.log"
        return 1
    fi
    DISPLAY=$display "$python" "$here/panel.py" "$panel_height" >"$work/panel.log" 2>&1 &
    panel_pid=$!
    if ! poll 10 work_area_is "0 0 ${screen%x*} $((screen_height - panel_height))"; then
        fail "the panel's strut did not reach the work area ($(work_area)):"
        cat "$work/panel.log"
        echo "     the windows openbox manages: $(xprop -display "$display" -root \
            _NET_CLIENT_LIST 2>&1)"
        echo "     the panel: $(xwininfo -display "$display" -name panel 2>&1 | grep -i 'map state')"
        return 1
    fi
}

# Reads the client area (window_x, window_y, window_width, window_height) and the frame the
# window manager put around it (frame_left, frame_right, frame_top, frame_bottom).
read_window() {
    read_client_area || return 1
    local extents
    extents=$(xprop -display "$display" -id "$window_id" _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
    [[ -n $extents ]] || return 1
    read -r frame_left frame_right frame_top frame_bottom <<<"$extents"
}

# Whether the framed window lies inside the work area.
framed_in_work_area() {
    local area_x area_y area_width area_height
    read_window || return 1
    read -r area_x area_y area_width area_height <<<"$(work_area)"
    ((window_x - frame_left >= area_x && window_y - frame_top >= area_y &&
        window_x + window_width + frame_right <= area_x + area_width &&
        window_y + window_height + frame_bottom <= area_y + area_height))
}

# The darkest grey of the message line between two designed x positions, on the screen.
message_darkest() {
    local x y width=$((($2 - $1) * window_width / 524)) height=$((24 * window_height / 660))
    read -r x y <<<"$(designed_point "$1" 620)"
    darkest_grey "${width}x${height}+$x+$y"
}

# The message line on the screen holds text where it is expected and none past that: the
# welcome reaches past 170 designed pixels, "puzzel opgelost" ends well before.
expect_message_line() {
    local what=$1 text_until=$2 start end
    start=$(message_darkest 24 "$text_until")
    end=$(message_darkest "$text_until" 300)
    if ((start < 80 && end > 200)); then
        ok "the message line on the screen: $what"
    else
        fail "the message line on the screen: $what: darkest grey $start up to designed" \
            "x $text_until, $end beyond"
    fi
}

# A new screenshot shows a queen on each square of the covering.
queens_shown() {
    local square column row x y points=()
    take_screenshot || return 1
    for square in "${covering_queens[@]}"; do
        read -r column row <<<"$square"
        read -r x y <<<"$(square_middle "$column" "$row")"
        points+=("$(designed_point "$x" "$y")")
    done
    ! screen_colours "${points[@]}" | grep -qvx "0 0 0"
}

# Drawn smaller, the framed window is as tall as the work area and stands at its top and right
# edges, the client area in the designed proportions. Its size is whole logical pixels, so each
# of these may fall short by up to one logical pixel, rounded up to device pixels; what the
# frame adds is the window manager's, as it reports it.
expect_drawn_smaller() {
    local scale=$1 area_x area_y area_width area_height slack
    read -r area_x area_y area_width area_height <<<"$(work_area)"
    slack=$(awk -v scale="$scale" 'BEGIN { print int(scale) + (scale > int(scale)) }')
    local height=$((area_height - frame_top - frame_bottom))
    local width=$((window_height * 524 / 660))
    local short_below=$((height - window_height))
    local short_right=$((area_x + area_width - window_x - window_width - frame_right))
    local short_above=$((window_y - frame_top - area_y))
    if ((short_below >= 0 && short_below <= slack && short_right >= 0 &&
        short_right <= slack && short_above >= 0 && short_above <= slack &&
        window_width - width >= -slack && window_width - width <= slack)); then
        ok "drawn smaller, the framed window fills the work area's height at its top right"
    else
        fail "drawn smaller: client area ${window_width}x${window_height}+${window_x}+${window_y}" \
            "leaves $short_above above, $short_below below and $short_right to the right of" \
            "the work area; expected ${width}x${height} within $slack device pixels, touching"
    fi
}

# One start of the program; the client area must end up at the given place and size ("drawn
# smaller" for a screen too small for it), and a five-queen covering clicked on its board.
run_on_desktop() {
    local screen=$1 scale=$2 expected=$3
    echo "--- screen $screen at scale $scale, panel of $panel_height pixels"
    if ! start_desktop "$screen"; then
        stop_desktop
        return
    fi
    QT_SCALE_FACTOR=$scale start_program "$program"
    if ! wait_for_window; then
        stop_desktop
        return
    fi
    if poll 5 framed_in_work_area; then
        ok "the framed window lies in the work area ($(work_area))"
    else
        fail "the framed window does not lie in the work area ($(work_area))"
    fi
    local place="${window_width}x${window_height}+${window_x}+${window_y}"
    echo "     client area ${place}, frame extents left $frame_left right $frame_right" \
        "top $frame_top bottom $frame_bottom"
    if [[ $expected == "drawn smaller" ]]; then
        expect_drawn_smaller "$scale"
    elif [[ $place == "$expected" ]]; then
        ok "client area at $place"
    else
        fail "client area at $place, expected $expected"
    fi

    take_screenshot
    expect_pixels "square (1,1) is light orange" "54 158 255 192 128"
    expect_pixels "square (8,8), the last row, is on the screen" "474 578 255 192 128"
    expect_message_line "the welcome" 290

    click_squares "${covering_queens[@]}"
    poll 5 queens_shown
    local square column row
    for square in "${covering_queens[@]}"; do
        read -r column row <<<"$square"
        expect_pixels "a queen stands on ($column,$row)" "$(square_middle "$column" "$row") 0 0 0"
    done
    expect_message_line "a short message, \"puzzel opgelost\"" 170
    stop_desktop
}

# The designed place fits, frame and all.
run_on_desktop 1920x1080 1 "524x660+914+120"
# Moved up and left so that the frame and the panel leave the window whole.
run_on_desktop 1366x768 1 "524x660+841+77"
# 614 logical pixels less the panel are too few: drawn smaller, the frame just fitting.
run_on_desktop 1366x768 1.25 "drawn smaller"
finish
