#!/usr/bin/env bash
# Measures a target-4 search in the built program with and without the real screen reader, Orca,
# listening: in a private X server, D-Bus session and accessibility bus, the same program is timed
# in turns without Orca and with it, from the key that presses "start" to the message line reading
# "geen oplossing" (screen_reader_search.py). Prints every time, the medians and their ratio.
#
# Usage: bench/screen-reader-search.sh [program] [rounds]
#   program  the built program (default: build/queens-puzzle of this work tree)
#   rounds   how many times to time each way (default: 3)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/requirements.sh
source "$repo/bench/requirements.sh"
program=$(built_program "${1:-$repo/build/queens-puzzle}" "$linux_build")
rounds=${2:-3}
session_tools=(orca speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng)
session_seconds=600
# shellcheck source=tests/sessions/orca-session.sh
source "$repo/tests/sessions/orca-session.sh"

time_search() {
    "$python" "$repo/bench/screen_reader_search.py"
}

start_accessibility_bus
# The bridge to the accessibility bus stays on also while no screen reader runs, so that both
# ways are timed through the same program and read the same way.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    start_background "$work/program.log" "$program"

without=() with=()
for round in $(seq "$rounds"); do
    without+=("$(time_search)")
    start_orca || exit 1
    sleep 2 # Orca reads the window it finds first
    with+=("$(time_search)")
    stop_orca
    echo "round $round: without Orca ${without[-1]} s, with Orca ${with[-1]} s"
done

"$python" - "${without[*]}" "${with[*]}" <<'PYTHON'
import statistics
import sys

without, with_orca = ([float(value) for value in times.split()] for times in sys.argv[1:3])
plain, listened = statistics.median(without), statistics.median(with_orca)
print(f"target-4 search, median of {len(without)}: without Orca {plain:.3f} s, "
      f"with Orca {listened:.3f} s, ratio {listened / plain:.2f}")
PYTHON
