# shellcheck shell=bash
# Sourced by the tests that wait for something outside the program they test (a server, a window
# manager, a screen reader, apt): every such wait is given the time it takes on an idle machine,
# and that bound grows with the machine's load, read again while it waits, so that a test on a
# busy machine waits longer instead of failing. A wait that gives up says what it waited for and
# how long.
#
# Functions:
#   load_factor          prints how many times the bounds grow now: the load average of the last
#                        minute per core, at least 1, in thousandths
#   scaled_seconds N     prints N seconds (whole) grown by the load factor, rounded up
#   wait_until N CMD...  runs CMD every 0.1 s until it succeeds (status 0), or until N seconds
#                        grown by the load factor have passed (status 1, after a line that names
#                        CMD, the time waited and the load); the sourcing script may set
#                        wait_gives_up_early to a command that ends the wait at once when it
#                        fails (a program that has ended)

declare -g wait_gives_up_early
cores=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 1)

load_factor() {
    local one_minute rest
    read -r one_minute rest </proc/loadavg
    local hundredths=$((10#${one_minute%.*} * 100 + 10#${one_minute#*.}))
    local factor=$((hundredths * 10 / cores))
    echo $((factor > 1000 ? factor : 1000))
}

scaled_seconds() {
    echo $((($1 * $(load_factor) + 999) / 1000))
}

# Milliseconds of the system's clock.
now_ms() {
    local now=${EPOCHREALTIME/[.,]/}
    echo $((now / 1000))
}

# Milliseconds as seconds with one decimal.
as_seconds() {
    printf '%d.%d' $(($1 / 1000)) $(($1 % 1000 / 100))
}

wait_until() {
    local at_rest=$1 start factor elapsed
    shift
    start=$(now_ms)
    while true; do
        "$@" && return 0
        factor=$(load_factor)
        elapsed=$(($(now_ms) - start))
        if ((elapsed > at_rest * factor)); then
            break
        fi
        if [[ -n ${wait_gives_up_early-} ]] && ! $wait_gives_up_early; then
            # What was waited for may have come about with the end that stops the wait: the
            # program's own end, say.
            "$@" && return 0
            echo "     gave up waiting for: $* (after $(as_seconds "$elapsed") s:" \
                "$wait_gives_up_early failed)"
            return 1
        fi
        sleep 0.1
    done
    echo "     waited $(as_seconds "$elapsed") s in vain for: $* (${at_rest} s at rest, grown" \
        "$(as_seconds "$factor")-fold by a load of $(cut -d' ' -f1 /proc/loadavg) on $cores cores)"
    return 1
}
