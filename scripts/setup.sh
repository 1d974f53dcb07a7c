#!/usr/bin/env bash
# Installs, where missing, the Debian packages (Debian 12 and 13) that building and starting the
# program need ("start"), or those and the ones the tests need ("test", the default).
#
# Usage: setup.sh [start|test] [--list]
#   --list  prints the packages, one a line, and installs nothing
set -euo pipefail
cd "$(dirname "$0")/.."

# Building the default preset (the program, its tests and benchmarks), making its package, and
# the program's needs at run time: its fonts, Qt's Wayland plugin, and a page opener for its
# help and home pages.
start_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-qpa-plugins libgl-dev
  librsvg2-bin python3
  libgtest-dev libgmock-dev libbenchmark-dev
  dpkg-dev file
  fonts-liberation qt6-wayland xdg-utils
)
# Running the tests: private X servers and a Wayland compositor, the screen reader and its
# speech, the package's and the desktop files' checkers, the format and shell script checks, and
# the browser page built with emscripten and played in Chromium and Firefox.
test_only_packages=(
  xvfb xauth x11-utils imagemagick openbox python3-xlib
  lintian desktop-file-utils appstream xdotool
  git clang-format shellcheck
  at-spi2-core dbus python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales
  weston
  emscripten chromium firefox-esr
)

purpose="test"
list=false
for argument in "$@"; do
  case $argument in
  start | test) purpose=$argument ;;
  --list) list=true ;;
  *)
    echo "usage: setup.sh [start|test] [--list]" >&2
    exit 2
    ;;
  esac
done

packages=("${start_packages[@]}")
[[ $purpose == start ]] || packages+=("${test_only_packages[@]}")
# The page's tests drive the browsers from Node with npm packages pinned by tests/web's lock file:
# Debian's node and npm where the machine has none (another node with its own npm serves too).
if [[ $purpose == test ]]; then
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

bash scripts/install-packages.sh "${packages[@]}"
[[ $purpose == test ]] || exit 0

# npm ci again only where the lock file changed since it last installed.
lock=tests/web/package-lock.json
installed=tests/web/node_modules/.installed-lock
if ! cmp -s "$lock" "$installed"; then
  echo "Installing the page's test packages (npm ci in tests/web)"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  cp "$lock" "$installed"
fi

# The Orca test runs Orca in Dutch, which names roles in Dutch only where the C library has the
# Dutch locale.
if ! locale -a | grep -qix 'nl_NL\.utf-\?8'; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Generating the locale nl_NL.UTF-8"
  grep -qx 'nl_NL.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'nl_NL.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen
fi
