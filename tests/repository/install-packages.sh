#!/usr/bin/env bash
# Checks scripts/install-packages.sh while another package manager holds apt's locks, as a
# desktop's automatic updates do after boot: the lock of the package lists while apt-get update
# runs, then dpkg's while apt-get install runs. It must say once for each that it waits, wait,
# and go on once the lock is free. apt runs on copies of this machine's package state, lists
# and cache (APT_CONFIG), whose locks the test holds, so no other package manager here is held
# up and nothing here changes; what it installs is a package installed already, at the version
# installed, so apt finds nothing to do. Needs root, as the script runs apt as root; skipped
# otherwise.
#
# Usage: install-packages.sh <source folder>
set -euo pipefail

source=${1:?usage: install-packages.sh <source folder>}
# shellcheck source=tests/waiting.sh
source "$(dirname "$0")/../waiting.sh"

if (($(id -u) != 0)); then
    echo "SKIP: the script runs apt as root, or through sudo, which leaves apt's settings behind"
    exit 77
fi
for tool in python3 apt-get; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing"
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The package state, lists and cache apt has here, copied.
lists="" status="" extended_states=""
eval "$(apt-config shell lists Dir::State::lists/d status Dir::State::status/f \
    extended_states Dir::State::extended_states/f)"
mkdir -p "$work/dpkg" "$work/lists/partial" "$work/cache/archives/partial"
cp "$status" "$work/dpkg/status"
[[ ! -e $extended_states ]] || cp "$extended_states" "$work/extended_states"
find "$lists" -maxdepth 1 -type f ! -name lock -exec cp -t "$work/lists" {} +
cat >"$work/apt.conf" <<END
Dir::State::status "$work/dpkg/status";
Dir::State::lists "$work/lists/";
Dir::State::extended_states "$work/extended_states";
Dir::Cache "$work/cache/";
END
export APT_CONFIG=$work/apt.conf
lists_lock=$work/lists/lock
dpkg_lock=$work/dpkg/lock-frontend

# A package that is installed, named with its version: the script does not find it installed
# and asks apt, which finds nothing to do.
package=dpkg
version=$(dpkg-query -W -f='${Version}' "$package")

# Holds both locks, and lets them go one by one as it is told, writing each release into the
# script's output.
: >"$work/output"
coproc holder {
    python3 -c '
import fcntl, sys
locks = [open(path, "w") for path in sys.argv[1:3]]
for lock in locks:
    fcntl.lockf(lock, fcntl.LOCK_EX)
print("held", flush=True)
with open(sys.argv[3], "a") as output:
    for lock, line in zip(locks, sys.stdin):
        lock.close()
        print(f"-- the test let go of {line.strip()}", file=output, flush=True)
' "$lists_lock" "$dpkg_lock" "$work/output"
}
read -r held <&"${holder[0]}"
if [[ $held != held ]]; then
    echo "FAIL: the test could not hold apt's locks"
    exit 1
fi

waits_said() {
    (($(grep -c "waiting for it" "$work/output") >= $1))
}

LC_ALL=C.UTF-8 bash "$source/scripts/install-packages.sh" "$package=$version" \
    >>"$work/output" 2>&1 &
installer=$!
installer_running() {
    kill -0 "$installer" 2>/dev/null
}
wait_gives_up_early=installer_running
if wait_until 60 waits_said 1; then
    echo "the lists' lock" >&"${holder[1]}"
    if wait_until 120 waits_said 2; then
        echo "dpkg's lock" >&"${holder[1]}"
    fi
fi
# Told nothing more, it lets go of every lock it still holds.
eval "exec ${holder[1]}>&-"
status=0
wait "$installer" || status=$?
echo "-- exit status $status" >>"$work/output"

failures=0
check() {
    if "${@:2}"; then
        echo "ok   $1"
    else
        echo "FAIL $1"
        failures=$((failures + 1))
    fi
}
output=$work/output
# The numbers of the output's lines that hold the given text.
lines_with() {
    grep -n -F -- "$1" "$output" | cut -d: -f1
}
in_order() {
    local previous=0 line
    for line in "$@"; do
        [[ -n $line ]] && ((line > previous)) || return 1
        previous=$line
    done
}
mapfile -t waits < <(lines_with "waiting for it")
check "it says once that apt-get update waits, naming the lock of the package lists" \
    test "${#waits[@]}" -ge 1 -a "$(lines_with "$lists_lock" | sed -n 1p)" = "${waits[0]-}"
check "it says once that apt-get install waits, naming dpkg's lock, and no more" \
    test "${#waits[@]}" -eq 2 -a "$(lines_with "$dpkg_lock" | tr '\n' ' ')" = "${waits[1]-} "
check "apt-get update runs once the lists' lock is free, apt-get install once dpkg's is" \
    in_order "$(lines_with "let go of the lists' lock")" "$(lines_with "Reading package lists" |
        sed -n 1p)" "${waits[1]-}" "$(lines_with "let go of dpkg's lock")" \
    "$(lines_with "is already the newest version")"
check "the install ends well" grep -qx -- "-- exit status 0" "$output"
if ((failures)); then
    echo "What the script said, with the test's releases of the locks:"
    cat "$output"
    echo "FAIL: $failures check(s) failed"
    exit 1
fi
echo "ok: all checks passed"
