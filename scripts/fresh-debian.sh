#!/usr/bin/env bash
# Runs a command of this checkout on a fresh Debian system: a root made with debootstrap from the
# Debian archive that apt on this machine uses, into which this checkout is copied as it is now
# (changes not yet committed included). The command runs in the copy, as on a new machine of that
# Debian; by default it is the README's test command, which installs what it needs, builds and
# runs every test.
#
# The bare root is made once per release and kept, as a tar file, in ~/.cache/queens-puzzle/ of
# the user who starts the script. Like an installed Debian it follows the release's updates and
# security suites, and it is brought up to date when it is made. Every run starts from it with
# nothing installed, so a missing install step shows. Needs root (debootstrap, mount, chroot);
# started as another user, it asks sudo. The root and every mount
# into it are removed at the end, also when the run fails or is interrupted. The build and test
# settings below reach the command; nothing else of the caller's environment does.
#
# Usage: fresh-debian.sh <12|13> [command, run by bash in the copy]
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

version=${1:?usage: fresh-debian.sh <12|13> [command]}
command=${2:-bash scripts/test.sh}
case $version in
12) release=bookworm ;;
13) release=trixie ;;
*)
    echo "fresh-debian.sh: no Debian $version; give 12 or 13" >&2
    exit 2
    ;;
esac

# How many jobs the builds and the test runs use, as the caller set it.
settings=()
for name in CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL; do
    if [[ -n ${!name:-} ]]; then
        settings+=("$name=${!name}")
    fi
done

# sudo resets HOME, so the caller's cache is named, and made as theirs, before it.
cache=${QUEENS_PUZZLE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/queens-puzzle}
if (($(id -u) != 0)); then
    mkdir -p "$cache"
    exec sudo env "${settings[@]}" QUEENS_PUZZLE_CACHE="$cache" bash "$0" "$@"
fi
bare_root=$cache/debian$version-root.tar

bash scripts/install-packages.sh debootstrap

# The archive apt uses here under a label ("Debian", "Debian-Security"), as its own index
# targets name it.
archive_labelled() {
    apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' "Label: $1" \
        'Target-Of: deb' | head -n 1
}

work=$(mktemp -d "/var/tmp/queens-debian$version.XXXXXX")
root=$work/root

mounted_under_root() {
    findmnt -rn -o TARGET | grep -q "^$root\(/\|$\)"
}

cleanup() {
    local status=$?
    trap - EXIT INT TERM
    # What the tests left running inside the root keeps its mounts busy.
    local link pid
    for link in /proc/[0-9]*/root; do
        [[ $(readlink "$link" 2>/dev/null) == "$root" ]] || continue
        pid=${link#/proc/}
        kill -KILL "${pid%/root}" 2>/dev/null || true
    done
    local target
    for _ in 1 2 3; do
        mounted_under_root || break
        findmnt -rn -o TARGET | grep "^$root/" | sort -r | while read -r target; do
            umount "$target" 2>/dev/null || umount -l "$target" 2>/dev/null || true
        done
        sleep 1
    done
    if mounted_under_root; then
        echo "FAIL: could not unmount everything under $root; left it there"
        exit 1
    fi
    rm -rf --one-file-system "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

started=$SECONDS
if [[ ! -s $bare_root ]]; then
    archive=$(archive_labelled Debian)
    security_archive=$(archive_labelled Debian-Security)
    if [[ -z $archive || -z $security_archive ]]; then
        echo "FAIL: apt on this machine uses no Debian archive and security archive to make the" \
            "Debian $version root from"
        exit 1
    fi
    echo "--- making a bare Debian $version root from $archive (kept in $bare_root)"
    debootstrap --variant=minbase "$release" "$work/bare" "$archive"
    # debootstrap names the release alone; an installed Debian follows its updates too.
    printf 'deb %s %s main\n' "$archive" "$release-updates" "$security_archive" \
        "$release-security" >>"$work/bare/etc/apt/sources.list"
    chroot "$work/bare" /usr/bin/env -i DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/sbin:/usr/bin:/sbin:/bin sh -c \
        'apt-get update -q && apt-get upgrade -y -q && apt-get clean && rm -rf /var/lib/apt/lists/*'
    mkdir -p "$cache"
    tar -C "$work/bare" -cf "$bare_root.part" .
    mv "$bare_root.part" "$bare_root"
    # Made for a user through sudo, the bare root is theirs, as the rest of their cache.
    if [[ -n ${SUDO_UID:-} ]]; then
        chown "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$bare_root"
    fi
    rm -rf --one-file-system "$work/bare"
fi

echo "--- a fresh Debian $version root in $root"
mkdir "$root"
tar -C "$root" -xf "$bare_root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The certificate authorities this machine adds to Debian's own (a network that inspects its TLS
# traffic names one there), so that the root reaches over HTTPS what this machine reaches: Debian's
# ca-certificates takes them into the system's bundle as it is installed there, and Node.js, which
# keeps a bundle of its own, is pointed at the system's.
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    # Where the bare root has ca-certificates already, it takes them now.
    chroot "$root" /bin/sh -c \
        'if command -v update-ca-certificates >/dev/null; then update-ca-certificates >/dev/null; fi'
fi
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"

echo "--- the checkout, copied to /src"
mkdir "$root/src"
git ls-files -z --cached --others --exclude-standard |
    tar -C "$checkout" --null --files-from=- --ignore-failed-read -cf - .git |
    tar -C "$root/src" -xf -

echo "--- $command, in Debian $(cat "$root/etc/debian_version")${settings[*]:+ with ${settings[*]}}"
status=0
chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt "${settings[@]}" \
    bash -c "cd /src && $command" || status=$?
echo "--- Debian $version: exit status $status after $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
exit "$status"
