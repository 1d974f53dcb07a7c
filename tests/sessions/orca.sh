#!/usr/bin/env bash
# Plays the built program with key presses alone while the real screen reader of the Linux
# desktop listens, Orca, in a private X server, D-Bus session and accessibility bus
# (orca-session.sh); orca_check.py presses the keys and checks Orca's words and their timing.
#
# Skips (exit status 77) only when Orca cannot start at all.
#
# Usage: orca.sh <path of queens-puzzle>
set -euo pipefail

program=${1:?usage: orca.sh <path of queens-puzzle>}
here=$(cd "$(dirname "$0")" && pwd)
session_tools=(orca speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng)
session_seconds=300
# shellcheck source=tests/sessions/orca-session.sh
source "$here/orca-session.sh"

start_accessibility_bus
if ! start_orca; then
    echo "SKIP: Orca did not start speaking within 30 s"
    exit 77
fi
echo "ok   Orca has started: $(cut -f 2 "$orca_speech" | head -n 1)"

# A plain start, as from the desktop: Qt turns its accessibility on because Orca runs. The
# program is a copy without its site beside it, as a player may start it from an archive, so
# that the help page cannot be opened.
mkdir "$work/lone"
cp "$program" "$work/lone/"
QT_QPA_PLATFORM=xcb start_background "$work/program.log" "$work/lone/$(basename "$program")"

orca_said() {
    echo "Orca said:"
    cat "$orca_speech"
}
failure_reports=(orca_said)
run_checker "run with Orca" "$here/orca_check.py" "$orca_speech" "$work/program.log"
