# shellcheck shell=bash
# Sourced by the benchmark scripts: ends the script with one line where a program it measures or
# a tool it needs is missing, and lets the Python the scripts run import the helpers beside them.
#
# Inputs: none; $0 is the benchmark script, whose name the messages give.
# Outputs:
#   linux_build     how the programs of the release build are built: the program, the
#                   benchmarks and the bare window
#   PYTHONPATH      exported, with this folder first: the scripts' Python imports x11_screen
#                   (the screen read through libX11)
#   functions       built_program, require_tools

# shellcheck disable=SC2034 # read by the sourcing scripts
linux_build="cmake --preset default && cmake --build --preset default"
PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONPATH

# Prints the full path of the built program the benchmark measures (first argument); where there
# is none, says how to build it (second argument). Used as program=$(built_program ...), so that
# the failed assignment ends the script.
built_program() {
    [[ -x $1 ]] || {
        echo "$(basename "$0"): no program at $1; build it with $2" >&2
        exit 1
    }
    realpath "$1"
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "$(basename "$0"): $tool is needed" >&2
            exit 1
        }
    done
}
