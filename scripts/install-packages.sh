#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet.
#
# Where another package manager holds apt's locks (a desktop's automatic updates after boot, an
# install in another terminal), it says so once and waits for them, up to half an hour: apt-get
# install waits itself (DPkg::Lock::Timeout); apt-get update gives up at once on the lock of its
# package lists, and is tried again until it gets it.
set -euo pipefail

lock_wait_seconds=1800

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q
  -o "DPkg::Lock::Timeout=$lock_wait_seconds")
# Where apt keeps its package lists and dpkg its state, and so their locks.
lists_folder="" status_file=""
eval "$(apt-config shell lists_folder Dir::State::lists/d status_file Dir::State::status/f)"
dpkg_folder=$(dirname "$status_file")

# Says, with apt's words about the lock, that the script waits.
say_waiting() {
  echo "install-packages.sh: another package manager is at work (${1#E: }); waiting for it," \
    "up to $((lock_wait_seconds / 60)) minutes"
}

# Passes apt's output on, but of its reports, once a second, that it waits for a lock of dpkg's
# (they name the lock's file, in any language) says the first alone, and that in words of ours.
say_lock_waits_once() {
  local line said=""
  while IFS= read -r line; do
    if [[ $line == *"$dpkg_folder/lock"* && $line != E:* && $line != Error:* ]]; then
      [[ -n $said ]] || say_waiting "$line"
      said=yes
    else
      printf '%s\n' "$line"
    fi
  done
}

update_package_lists() {
  local deadline=$((SECONDS + lock_wait_seconds)) output said=""
  until output=$("${apt_get[@]}" update 2>&1); do
    if [[ $output != *"${lists_folder}lock"* ]] || ((SECONDS >= deadline)); then
      printf '%s\n' "$output" >&2
      return 1
    fi
    [[ -n $said ]] || say_waiting "$(grep -m 1 "${lists_folder}lock" <<<"$output")"
    said=yes
    sleep 1
  done
  printf '%s\n' "$output"
}

echo "Installing: ${missing[*]}"
update_package_lists
"${apt_get[@]}" install -y --no-install-recommends "${missing[@]}" 2>&1 | say_lock_waits_once
