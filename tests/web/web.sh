#!/usr/bin/env bash
# The browser page as a player meets it: played in headless Chromium at device scales 1 and 2
# (web_check.py), its board after a covering compared pixel for pixel with the desktop program's
# at the same scale, and the size of what the page loads.
#
# Usage: web.sh <page folder> <program>
set -euo pipefail
page=$1
program=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/sessions/session.sh
source "$here/../sessions/session.sh"

for tool in chromium chromedriver Xvfb xdotool import compare; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing; scripts/setup.sh installs it"
        exit 2
    fi
done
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

for scale in 1 2; do
    web_board=$work/web-board-$scale.png
    if "$python" "$here/web_check.py" "$page" "$scale" "$web_board"; then
        ok "the page plays at device scale $scale"
    else
        fail "the page does not play at device scale $scale (see above)"
        continue
    fi

    start_server 2400x1500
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
    differing=$(compare -metric AE "$work/desktop-board.png" "$web_board" null: 2>&1 || true)
    if [[ $differing == 0 ]]; then
        ok "at scale $scale the page's board is the desktop's, pixel for pixel"
    else
        fail "at scale $scale the page's board differs from the desktop's: $differing pixels"
        cp "$work/desktop-board.png" "$web_board" "${TMPDIR:-/tmp}/"
    fi
    stop_session
done
finish
