#!/usr/bin/env bash
# Builds the game for the browser with Debian's emscripten and assembles the page in build-web/:
# index.html and everything it loads, with relative addresses, and its app manifest, icons and
# service worker, so that the folder can be served from anywhere as it is. Installs what it needs
# with apt-get where it is missing.
#
# Usage: scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh emscripten cmake ninja-build librsvg2-bin
# emscripten's optimiser finds Debian's acorn there, also where the node that runs it is not
# Debian's own.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B build-web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUEENS_WEB_FOLDER="$PWD/build-web"
cmake --build build-web-cmake
echo "The page is in build-web/: python3 -m http.server -d build-web, then http://127.0.0.1:8000/"
