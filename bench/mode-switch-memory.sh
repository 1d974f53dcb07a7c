#!/usr/bin/env bash
# Measures the program's resident memory after start-up and after many mode switches, clicked
# as a user clicks them ("program", "speler", "program", ...) in a private X server.
#
# Usage: bench/mode-switch-memory.sh [program] [switches]
#   program   the built program (default: build/queens-puzzle of this work tree)
#   switches  how many mode button clicks (default: 6000)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/requirements.sh
source "$repo/bench/requirements.sh"
program=$(built_program "${1:-$repo/build/queens-puzzle}" "$linux_build")
switches=${2:-6000}
require_tools xvfb-run xdotool convert

exec xvfb-run -a -s "-screen 0 1600x900x24" bash -s "$program" "$switches" <<'SESSION'
set -euo pipefail
program=$1 switches=$2

# Without a window manager the window's client area starts where the program places it on a
# screen it fits on; the buttons' middles in screen coordinates.
window_x=914 window_y=120
program_button=(1146 216)
player_button=(1218 216)
batch=100

QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

# Waits until the program has used no processor time for half a second: it has handled every
# event it was sent.
wait_until_idle() {
    local before after
    after=$(cpu_ticks)
    while :; do
        before=$after
        sleep 0.5
        after=$(cpu_ticks)
        ((after != before)) || return 0
    done
}

timeout 10 xdotool search --sync --onlyvisible --name "queens puzzle" >/dev/null
wait_until_idle
started=$(resident_kib)

clicked=0
while ((clicked < switches)); do
    commands=()
    for ((i = 0; i < batch && clicked < switches; i++, clicked++)); do
        if ((clicked % 2 == 0)); then
            commands+=(mousemove "${program_button[@]}" click --delay 2 1)
        else
            commands+=(mousemove "${player_button[@]}" click --delay 2 1)
        fi
    done
    xdotool "${commands[@]}"
done
wait_until_idle
switched=$(resident_kib)

# The clicks arrived: after an odd number the "speler" caption is silver, after an even number
# black. Its darkest pixel tells which.
shot=$(mktemp --suffix=.png)
import -window root "$shot"
darkest=$(convert "$shot" -crop "40x14+$((window_x + 284))+$((window_y + 90))" +repage \
    -colorspace gray -format '%[fx:int(255*minima)]' info:)
rm -f "$shot"
if (((switches % 2 == 1) != (darkest > 150))); then
    echo "mode-switch-memory.sh: the clicks did not all arrive (darkest caption grey $darkest)" >&2
    exit 1
fi

echo "program:                $program"
echo "resident after start:   $((started / 1024)) MiB ($started KiB)"
echo "after $switches switches: $((switched / 1024)) MiB ($switched KiB)"
echo "growth:                 $((switched - started)) KiB," \
    "$(((switched - started) * 1024 / switches)) bytes a switch"
SESSION
