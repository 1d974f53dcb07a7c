#!/usr/bin/env bash
# Installs what building, running and testing the program need (Debian 12), where missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-qpa-plugins libgl-dev
  librsvg2-bin python3
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation xvfb xauth x11-utils imagemagick openbox python3-xlib
  dpkg-dev file lintian desktop-file-utils appstream xdotool
  git clang-format
  at-spi2-core dbus python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales
  qt6-wayland weston
)

bash scripts/install-packages.sh "${packages[@]}"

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
