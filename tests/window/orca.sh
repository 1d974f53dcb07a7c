#!/usr/bin/env bash
# Plays the built program with key presses alone while the real screen reader of the Linux
# desktop listens: Orca with its default settings, in Dutch, speaking through speech-dispatcher
# and espeak-ng to a null audio device, in a private X server, D-Bus session and accessibility
# bus. Orca writes down what it says (orca-customizations.py); orca_check.py presses the keys and
# checks Orca's words and their timing.
#
# Skips (exit status 77) only when Orca cannot start at all.
#
# Usage: orca.sh <path of queens-puzzle>
set -euo pipefail

program=${1:?usage: orca.sh <path of queens-puzzle>}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
session_tools=(orca speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng "$python")
session_seconds=240
source "$here/accessibility-session.sh"

# Orca and the speech server keep what they set up in a home of their own, and their sound goes
# to ALSA's null device.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$work/orca"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "nl"
CONF
cp "$here/orca-customizations.py" "$work/orca/"
export QUEENS_ORCA_SPEECH_LOG="$work/speech.log"
: >"$QUEENS_ORCA_SPEECH_LOG"

# Orca starts the speech server itself, which then ends a few seconds after its last client.
stop_speech_server() {
    pkill -f "speech-dispatcher.*$work" 2>/dev/null || true
}
trap 'cleanup; stop_speech_server' EXIT

start_accessibility_bus
# Dutch through gettext; the C library need not have the Dutch locale for that.
LANG=nl_NL.UTF-8 LANGUAGE=nl start_background "$work/orca.log" orca --replace -u "$work/orca"
for _ in $(seq 300); do
    [[ -s $QUEENS_ORCA_SPEECH_LOG ]] && break
    sleep 0.1
done
if [[ ! -s $QUEENS_ORCA_SPEECH_LOG ]]; then
    echo "SKIP: Orca did not start speaking within 30 s; it said:"
    cat "$work/orca.log"
    exit 77
fi
echo "ok   Orca has started: $(cut -f 2 "$QUEENS_ORCA_SPEECH_LOG" | head -n 1)"

# A plain start, as from the desktop: Qt turns its accessibility on because Orca runs.
QT_QPA_PLATFORM=xcb start_background "$work/program.log" "$program"

status=0
"$python" "$here/orca_check.py" "$QUEENS_ORCA_SPEECH_LOG" "$work/program.log" || status=$?
if ((status != 0)); then
    echo "Orca said:"
    cat "$QUEENS_ORCA_SPEECH_LOG"
    echo "The program said:"
    cat "$work/program.log"
    echo "FAIL: the run with Orca failed"
    exit 1
fi
echo "ok: all checks passed"
