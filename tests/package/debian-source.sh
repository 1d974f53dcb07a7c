#!/usr/bin/env bash
# scripts/debian-source.sh, which fetches the Qt sources the Windows build builds, against a
# private apt (its own configuration, lists and dpkg database) set up with a local archive: a
# binary package installed at 1.0-2, whose archive serves the sources 1.0-1, 1.0-3 and 2.0-1 of it
# but has no source entry in apt's configuration. The private apt stands for the system's: its
# configuration folder, lists and cache (/etc/apt, /var/lib/apt/lists, /var/cache/apt) must be
# as they were after every fetch.
#   tests/package/debian-source.sh [PROJECT-FOLDER]
set -euo pipefail
project=$(realpath "${1:-$(dirname "$0")/../..}")
fetch=$project/scripts/debian-source.sh

passes=0
failures=0
ok() {
  echo "ok   $*"
  passes=$((passes + 1))
}
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- the archive: three versions of the source, and the binary package at 1.0-2 --------------
archive=$work/archive
make_source() { # version
  local upstream=${1%-*} tree=$work/build/fake-qt-${1%-*}
  mkdir -p "$work/build" "$archive/pool"
  rm -rf "$tree"
  mkdir -p "$tree/debian/source"
  echo "upstream $upstream" >"$tree/README"
  [ -f "$work/build/fake-qt_$upstream.orig.tar.gz" ] ||
    tar -czf "$work/build/fake-qt_$upstream.orig.tar.gz" -C "$work/build" "fake-qt-$upstream"
  echo "3.0 (quilt)" >"$tree/debian/source/format"
  printf '%s\n' 'Source: fake-qt' 'Maintainer: Tester <tester@example.invalid>' '' \
    'Package: fake-qt-dev' 'Architecture: all' 'Description: test' >"$tree/debian/control"
  printf '%s\n' "fake-qt ($1) unstable; urgency=low" '' '  * Test.' '' \
    ' -- Tester <tester@example.invalid>  Mon, 01 Jan 2024 00:00:00 +0000' >"$tree/debian/changelog"
  (cd "$work/build" && dpkg-source -q -b "fake-qt-$upstream" >/dev/null 2>&1)
  mv "$work/build/fake-qt_$1".{dsc,debian.tar.xz} "$archive/pool/"
  cp -n "$work/build/fake-qt_$upstream.orig.tar.gz" "$archive/pool/"
}
for version in 1.0-1 1.0-3 2.0-1; do make_source "$version"; done

index_archive() {
  local dists=$archive/dists/stable/main
  mkdir -p "$dists/source" "$dists/binary-all"
  (cd "$archive" && dpkg-scansources pool 2>/dev/null) >"$dists/source/Sources"
  printf '%s\n' 'Package: fake-qt-dev' 'Source: fake-qt' 'Version: 1.0-2' 'Architecture: all' \
    'Maintainer: Tester <tester@example.invalid>' 'Filename: pool/fake-qt-dev_1.0-2_all.deb' \
    'Size: 1' 'Description: test' '' >"$dists/binary-all/Packages"
  {
    printf '%s\n' 'Suite: stable' 'Codename: stable' 'Components: main' 'Architectures: all amd64' \
      'SHA256:'
    for file in main/source/Sources main/binary-all/Packages; do
      echo " $(sha256sum <"$archive/dists/stable/$file" | cut -d' ' -f1) $(stat -c %s \
        "$archive/dists/stable/$file") $file"
    done
  } >"$archive/dists/stable/Release"
}
index_archive

# --- the private apt and dpkg: the archive's binaries, and a second archive serving nothing ----
mkdir -p "$work/etc/sources.list.d" "$work/etc/apt.conf.d" "$work/etc/preferences.d" \
  "$work/state/lists/partial" "$work/cache/archives/partial" "$work/dpkg"
cat >"$work/apt.conf" <<EOF
Dir::Etc "$work/etc";
Dir::State "$work/state";
Dir::State::status "$work/dpkg/status";
Dir::Cache "$work/cache";
APT::Architecture "amd64";
APT::Sandbox::User "$(id -un)";
EOF
cat >"$work/etc/sources.list.d/archives.sources" <<EOF
# the local archive
Types: deb
URIs: file:$archive
Suites: stable
Components: main
Trusted: yes

Types: deb
URIs: file:$work/elsewhere
Suites: stable
Components: main
Trusted: yes
EOF
mkdir -p "$work/elsewhere/dists/stable/main/binary-all"
touch "$work/elsewhere/dists/stable/main/binary-all/Packages"
printf '%s\n' 'Suite: stable' 'Codename: stable' 'Components: main' 'Architectures: all amd64' \
  'SHA256:' " $(sha256sum </dev/null | cut -d' ' -f1) 0 main/binary-all/Packages" \
  >"$work/elsewhere/dists/stable/Release"
export APT_CONFIG=$work/apt.conf DPKG_ADMINDIR=$work/dpkg
installed() { # version
  printf '%s\n' 'Package: fake-qt-dev' 'Status: install ok installed' "Version: $1" \
    'Source: fake-qt' 'Architecture: all' 'Maintainer: Tester <tester@example.invalid>' \
    'Description: test' '' >"$work/dpkg/status"
  # apt's cache follows the installed packages at its next use: made now, before any fetch.
  apt-cache gencaches >/dev/null
}
installed 1.0-2
apt-get update -q >"$work/update.log" 2>&1 || { cat "$work/update.log"; exit 1; }

# Every file of apt's configuration, lists and cache, with its contents.
apt_state() {
  (cd "$work" && find etc state cache -type f -print0 | sort -z | xargs -0 sha256sum)
}

fetched() { # version → runs the fetch into a fresh folder; its output in $work/output
  rm -rf "$work/into"
  apt_state >"$work/apt-before"
  local status=0
  bash "$fetch" fake-qt-dev "$work/into" >"$work/folder" 2>"$work/output" || status=$?
  if apt_state | cmp -s - "$work/apt-before"; then
    ok "apt's configuration, lists and cache are as they were"
  else
    fail "the fetch changed apt's configuration, lists or cache:"
    apt_state | diff "$work/apt-before" - || true
  fi
  return $status
}

echo "--- the installed source is not served: the nearest of its upstream release is"
if fetched; then
  folder=$(cat "$work/folder")
  if grep -qF "serve fake-qt-dev ($work/etc/sources.list.d/archives.sources:1), for this fetch only" \
    "$work/output"; then
    ok "the source entry is made from the entry serving the binary, and from no other"
  else
    fail "the source entries made:"
    cat "$work/output"
  fi
  if grep -q '^fake-qt (1.0-3)' "$folder/debian/changelog" 2>/dev/null &&
    grep -q 'taking 1.0-3' "$work/output"; then
    ok "1.0-3 is taken for 1.0-2, and the output says so"
  else
    fail "took $(head -n 1 "$folder/debian/changelog" 2>/dev/null) into '$folder':"
    cat "$work/output"
  fi
else
  fail "the fetch failed:"
  cat "$work/output"
fi

echo "--- the nearest is listed but its files are not served: the next nearest is taken"
rm "$archive/pool/fake-qt_1.0-3.debian.tar.xz"
if fetched && grep -q '^fake-qt (1.0-1)' "$(cat "$work/folder")/debian/changelog"; then
  ok "1.0-1 is taken where 1.0-3 cannot be fetched"
else
  fail "the fetch where 1.0-3 is not served:"
  cat "$work/output"
fi

echo "--- no source of the upstream release is served: a clear failure"
installed 3.0-1
if fetched; then
  fail "the fetch of an upstream release with no source served succeeded"
elif grep -q "error: no source of fake-qt for upstream release 3.0 could be fetched" \
  "$work/output"; then
  ok "it fails, saying so: $(grep '^error' "$work/output")"
else
  fail "it fails without saying why:"
  cat "$work/output"
fi

echo "--- the scripts name no archive"
if hosts=$(grep -nE '[a-z]+://[a-z0-9.-]+\.[a-z]{2,}' "$project"/scripts/*.sh); then
  fail "an address is written in the scripts: $hosts"
else
  ok "no address is written in the scripts"
fi

echo "$passes passed, $failures failed"
((failures == 0))
