#!/usr/bin/env bash
# Checks scripts/install-packages.sh while another package manager holds apt's locks, as a
# desktop's automatic updates do after boot: the lock of the package lists while apt-get update
# runs, then dpkg's while apt-get install runs. It must say once for each that it waits, wait,
# and go on once the lock is free. The locks are held on files of the test's own, bound over
# apt's in a mount namespace of its own, so no other package manager on this machine is held
# up; and what it installs is a package that was installed by hand already, at the version
# installed, so nothing on the machine changes (apt-get update refreshes the package lists, as
# any install does). Needs root, for the namespace and for apt; skipped otherwise.
#
# Usage: install-packages.sh <source folder>
set -euo pipefail

source=${1:?usage: install-packages.sh <source folder>}
# shellcheck source=tests/waiting.sh
source "$(dirname "$0")/../waiting.sh"

if (($(id -u) != 0)); then
    echo "SKIP: only root may bind files over apt's locks and run apt-get install"
    exit 77
fi
for tool in unshare python3 apt-get apt-mark; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing"
        exit 1
    fi
done

# A package installed by hand, at its installed version: apt-get install finds nothing to do;
# named with its version, the script does not find it installed and asks apt.
package=$(apt-mark showmanual | sed -n 1p)
if [[ -z $package ]]; then
    echo "SKIP: no package here was installed by hand, to install again without a change"
    exit 77
fi
version=$(dpkg-query -W -f='${Version}' "$package")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lists_lock="" dpkg_lock=""
eval "$(apt-config shell lists_lock Dir::State::lists/d status Dir::State::status/f)"
lists_lock+=lock
# shellcheck disable=SC2154 # set by apt-config
dpkg_lock=$(dirname "$status")/lock-frontend

# Run in the namespace: holds both locks on files of its own, and lets them go one by one as
# the script reports waiting for each, writing each release into the script's output.
cat >"$work/in-namespace.sh" <<'END'
set -euo pipefail
source=$1 work=$2 lists_lock=$3 dpkg_lock=$4 package=$5 version=$6
source "$source/tests/waiting.sh"
for lock in "$lists_lock" "$dpkg_lock"; do
    : >"$work/${lock##*/}"
    [[ -e $lock ]] || : >"$lock"
    mount --bind "$work/${lock##*/}" "$lock"
done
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
[[ $held == held ]]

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
status=0
if wait_until 60 waits_said 1; then
    echo "the lists' lock" >&"${holder[1]}"
    if wait_until 120 waits_said 2; then
        echo "dpkg's lock" >&"${holder[1]}"
    fi
fi
exec {holder[1]}>&-
wait "$installer" || status=$?
echo "-- exit status $status" >>"$work/output"
END

status=0
unshare --mount --propagation private bash "$work/in-namespace.sh" "$source" "$work" \
    "$lists_lock" "$dpkg_lock" "$package" "$version" || status=$?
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
# The lines of the output, numbered, that hold the given text.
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
check "the namespace and the locks held in it were set up" test "$status" -eq 0
check "it says once that apt-get update waits, naming the lock of the package lists" \
    test "${#waits[@]}" -ge 1 -a "$(lines_with "$lists_lock" | sed -n 1p)" = "${waits[0]-}"
check "it says once that apt-get install waits, naming dpkg's lock, and no more" \
    test "${#waits[@]}" -eq 2 -a "$(lines_with "$dpkg_lock" | tr '\n' ' ')" = "${waits[1]-} "
check "apt-get update runs once the lists' lock is free, apt-get install once dpkg's is" \
    in_order "$(lines_with "let go of the lists' lock")" "$(lines_with "Reading package lists" |
        sed -n 1p)" "${waits[1]-}" "$(lines_with "let go of dpkg's lock")" \
    "$(lines_with "is already the newest version")"
check "the install ends well" grep -qx -- "-- exit status 0" "$output"
check "$package stays installed by hand at $version" \
    test "$(dpkg-query -W -f='${Version}' "$package") $(apt-mark showmanual "$package")" \
    = "$version $package"
if ((failures)); then
    echo "What the script said, with the test's releases of the locks:"
    cat "$output"
    echo "FAIL: $failures check(s) failed"
    exit 1
fi
echo "ok: all checks passed"
