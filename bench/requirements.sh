# Sourced by the benchmark scripts: ends the script with one line where a program it measures or
# a tool it needs is missing.

require_programs() {
    local built
    for built in "$@"; do
        [[ -x $built ]] || {
            echo "$(basename "$0"): no program at $built" >&2
            exit 1
        }
    done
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
