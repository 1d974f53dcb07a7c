# shellcheck shell=bash
# The private session of session.sh (sourced from here) with the real screen reader of the Linux
# desktop, Orca, for the scripts that run it: with its default settings, in Dutch, speaking
# through speech-dispatcher and espeak-ng to ALSA's null device, and writing down what it says
# (orca-customizations.py) in $orca_speech, one utterance a line: the time of the system's
# monotonic clock, a tab, the words.
#
# This Orca leaves any other Orca alone, such as the screen reader of the person running the
# tests: it runs under a process name of its own (private-orca.py), in the private X server, D-Bus
# session and accessibility bus, with a home of its own.
#
# Inputs: those of session.sh; the sourcing script sets session_seconds and session_tools, which
# name orca, speech-dispatcher and espeak-ng's speech module.
# Outputs: those of session.sh; HOME, XDG_RUNTIME_DIR, XDG_CONFIG_HOME and XDG_DATA_HOME
# exported, inside the work folder; orca_speech, the file of Orca's words; the functions
# start_orca, stop_orca and stop_speech_server.

orca_session_folder=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/sessions/session.sh
source "$orca_session_folder/session.sh"

# Orca and the speech server keep what they set up in a home of their own.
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
cp "$orca_session_folder/orca-customizations.py" "$work/orca/"
export QUEENS_ORCA_SPEECH_LOG="$work/speech.log"
orca_speech=$QUEENS_ORCA_SPEECH_LOG
: >"$orca_speech"
orca_pid=""

# Orca says the roles of what it reads in the language of its locale, which the C library must
# have generated.
dutch_locale=nl_NL.UTF-8
if ! locale -a | grep -qix 'nl_NL\.utf-\?8'; then
    echo "FAIL: the locale $dutch_locale is not generated; scripts/setup.sh generates it"
    exit 2
fi

# Orca starts the speech server itself, which would end only a while after its last client. It
# is waited for: on its way out it removes its process file, which must not be the next one's.
stop_speech_server() {
    local pid_file="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" pid
    [[ -s $pid_file ]] || return 0
    pid=$(cat "$pid_file")
    kill "$pid" 2>/dev/null || return 0
    wait_until 5 process_ended "$pid" || true
}

process_ended() {
    ! kill -0 "$1" 2>/dev/null
}
at_exit+=(stop_speech_server)

orca_speaks_after() {
    (($(wc -l <"$orca_speech") > $1))
}

# Starts Orca and waits until it speaks; fails, with what Orca said, if it does not within 30 s
# (at rest).
start_orca() {
    local spoken
    spoken=$(wc -l <"$orca_speech")
    LANG=$dutch_locale LANGUAGE=nl start_background "$work/orca.log" \
        "$python" "$orca_session_folder/private-orca.py" -u "$work/orca"
    orca_pid=$!
    wait_until 30 orca_speaks_after "$spoken" && return 0
    cat "$work/orca.log"
    return 1
}

stop_orca() {
    kill "$orca_pid" 2>/dev/null || true
    wait "$orca_pid" 2>/dev/null || true
    stop_speech_server
}
