#!/usr/bin/env bash
# The browser page as a player meets it: played in headless Chromium and Firefox ESR at device
# pixel ratios 1, 2 and 3 and on an emulated phone (play.mjs), its board after a covering compared
# pixel for pixel between the two browsers and with the desktop program's at the same scale, and
# the size of what the page loads.
#
# Usage: web.sh <page folder> <program>
set -euo pipefail
page=$1
program=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/sessions/session.sh
source "$here/../sessions/session.sh"

for tool in node chromium firefox-esr Xvfb xdotool import compare; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing; scripts/setup.sh installs it"
        exit 2
    fi
done
if [[ ! -d $here/node_modules/puppeteer-core ]]; then
    echo "FAIL: the page's test packages are missing in $here/node_modules; scripts/setup.sh installs them"
    exit 2
fi
if [[ ! -f $page/index.html ]]; then
    echo "FAIL: no page in $page; scripts/build-web.sh builds it"
    exit 2
fi

# Everything the page loads: all but the site's pages, which open only from the pictures, and the
# icons, which a browser takes only to install the page.
bytes=$(find "$page" \( -path "$page/site" -o -path "$page/icons" \) -prune -o -type f -printf '%s\n' |
    awk '{sum += $1} END {print sum}')
if ((bytes <= 400 * 1024)); then
    ok "the page with all it loads is $((bytes / 1024)) KB, at most 400 KB"
else
    fail "the page with all it loads is $((bytes / 1024)) KB, more than 400 KB"
fi

# The browsers' boards, and how many pixels two pictures differ by ("none" where one is missing).
board() { echo "$work/board-$1-$2.png"; }
differing_pixels() {
    if [[ -f $1 && -f $2 ]]; then
        compare -metric AE "$1" "$2" null: 2>&1 || true
    else
        echo none
    fi
}

screens=(1 2 3 phone)
for browser in chromium firefox; do
    for screen in "${screens[@]}"; do
        what="in $browser at ratio $screen"
        [[ $screen != phone ]] || what="in $browser on a phone"
        if node "$here/play.mjs" "$page" "$browser" "$screen" "$(board "$browser" "$screen")"; then
            ok "the page plays $what"
        else
            fail "the page does not play $what (see above)"
            rm -f "$(board "$browser" "$screen")"
        fi
    done
done

for screen in "${screens[@]}"; do
    differing=$(differing_pixels "$(board chromium "$screen")" "$(board firefox "$screen")")
    if [[ $differing == 0 ]]; then
        ok "at $screen the two browsers' boards are alike, pixel for pixel"
    elif [[ $differing == none ]]; then
        fail "at $screen the two browsers' boards cannot be compared: a browser drew none"
    else
        fail "at $screen the two browsers' boards differ: $differing pixels"
    fi
done

# The desktop's board at each ratio, on a screen where the window fits at scale 3.
for scale in 1 2 3; do
    start_server 3200x2400
    QT_SCALE_FACTOR=$scale start_program "$program"
    wait_for_window || continue
    click_squares "${covering_queens[@]}"
    sleep 0.5
    take_screenshot
    # The board and the frame around it, in the screen's pixels, as the desktop draws them.
    frame=$((2 * scale))
    side=$((8 * 60 * scale + 2 * frame))
    left=$((window_x + 24 * scale - frame))
    top=$((window_y + 128 * scale - frame))
    convert "$work/shot.png" -crop "${side}x${side}+${left}+${top}" +repage "$work/desktop-board.png"
    differing=$(differing_pixels "$work/desktop-board.png" "$(board chromium "$scale")")
    if [[ $differing == 0 ]]; then
        ok "at scale $scale the page's board is the desktop's, pixel for pixel"
    elif [[ $differing == none ]]; then
        fail "at scale $scale the page's board cannot be compared with the desktop's: Chromium drew none"
    else
        fail "at scale $scale the page's board differs from the desktop's: $differing pixels"
        cp "$work/desktop-board.png" "${TMPDIR:-/tmp}/desktop-board-$scale.png"
        [[ ! -f $(board chromium "$scale") ]] || cp "$(board chromium "$scale")" "${TMPDIR:-/tmp}/"
    fi
    stop_session
done
finish
