#!/usr/bin/env bash
# Runs the built program with command-line options, as a user types them: --help and --version
# answer on standard output with no display at all (the help naming the manual page beside the
# program in a build tree), and fail where it cannot take the answer; an
# option or argument that is not the program's ends it with exit status 2 and one line on
# standard error that names it, while Qt's own options (here -platform) keep working, and one of
# those that takes a value is refused without it. No window is opened.
#
# Usage: command-line.sh <path of queens-puzzle>
set -euo pipefail

program=${1:?usage: command-line.sh <path of queens-puzzle>}

# shellcheck source=tests/sessions/session.sh
source "$(dirname "$0")/session.sh"

check() {
    local what=$1
    shift
    if "$@"; then ok "$what"; else fail "$what"; fi
}

# Whether the file's text matches the pattern.
# shellcheck disable=SC2053 # the expected texts are patterns
text_matches() {
    [[ $(cat "$1") == $2 ]]
}

# Runs the program with the given arguments where no display can be reached; expects the exit
# status, standard output matching the first pattern and standard error matching the second
# (each may span lines).
expect() {
    local status=$1 out=$2 err=$3 actual=0
    shift 3
    echo "--- queens-puzzle $*"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
        timeout -s KILL 30 "$program" "$@" >"$work/out" 2>"$work/err" </dev/null || actual=$?
    check "exit status $status ($actual)" test "$actual" -eq "$status"
    check "standard output: $(head -c 60 "$work/out" | head -n 1)" text_matches "$work/out" "$out"
    check "standard error: $(cat "$work/err")" text_matches "$work/err" "$err"
}

# Run from the build tree, the program names the manual page there, not the installed one.
page="$(dirname "$(realpath "$program")")/queens-puzzle.6.gz"
usage="Usage: queens-puzzle \\[options\\]*--help*--version*The manual page: man*$page"
expect 0 "$usage" "" --help
expect 0 "$usage" "" -h
expect 0 "queens-puzzle 1.0" "" --version
refused="; see 'queens-puzzle --help'"
expect 2 "" "queens-puzzle: unknown option '--nosuch'$refused" -platform offscreen --nosuch
expect 2 "" "queens-puzzle: unexpected argument 'board.txt'$refused" -platform offscreen board.txt
# Qt's options that take a value, with none: refused before Qt starts, so with no display too.
expect 2 "" "queens-puzzle: option '-platform' needs a value$refused" -platform
expect 2 "" "queens-puzzle: option '-display' needs a value$refused" -display
# Only Qt and its window-system plugin know their options: where it cannot start, that is said.
expect 1 "" "queens-puzzle: could not open a display: DISPLAY is not set" --nosuch

# An answer that cannot be written is a failure, and says so where it can.
for option in --help --version; do
    echo "--- queens-puzzle $option >/dev/full"
    status=0
    "$program" "$option" >/dev/full 2>"$work/err" </dev/null || status=$?
    check "exit status 1 ($status)" test "$status" -eq 1
    check "standard error: $(cat "$work/err")" \
        text_matches "$work/err" "queens-puzzle: the answer could not be written: ?*"
done

finish
