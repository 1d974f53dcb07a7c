#!/usr/bin/env bash
# Builds the Windows (x86-64) program on Debian 12 with Debian's packages only:
#   build-windows/queens-puzzle.exe (statically linked), its site folder beside it,
#   build-windows/queens-puzzle-<version>-windows-x86_64.zip holding both with the licence, and
#   build-windows/queens-puzzle-<version>-windows-x86_64-setup.exe, the installer (NSIS).
# Debian has no Qt for MinGW, so the first run builds a static Qt base (Core, Gui, Widgets and the
# Windows platform plugin) from Debian's own Qt source package, fetched by apt from the archives
# it is set up with, and caches it; later runs reuse it. The program draws its pictures with the
# SVG rasteriser kept in third_party/, so it needs no Qt module beyond the base.
#   --tests       also builds the core and game tests for Windows (build-windows/tests/core/queens-core-tests.exe,
#                 build-windows/tests/game/queens-game-tests.exe)
#   --benchmarks  also builds the core's and the window's benchmarks for Windows
#                 (build-windows/bench/queens-bench.exe, build-windows/bench/queens-window-bench.exe),
#                 with Google Benchmark built once from Debian's source of it
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD

with_tests=OFF
with_benchmarks=OFF
for argument in "$@"; do
  case $argument in
    --tests) with_tests=ON ;;
    --benchmarks) with_benchmarks=ON ;;
    *) echo "usage: $0 [--tests] [--benchmarks]" >&2; exit 2 ;;
  esac
done

cache=${QUEENS_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/queens-puzzle}

# --- Debian's packages: the cross compiler, the host's Qt tools and the sources' tools ----------
packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools cmake ninja-build dpkg-dev
          qt6-base-dev qt6-base-dev-tools googletest librsvg2-bin python3 icoutils zip nsis)
# The benchmark library's own package, whose source is the one built for Windows.
[[ $with_benchmarks == ON ]] && packages+=(libbenchmark-dev)
bash scripts/install-packages.sh "${packages[@]}"

# The host's Qt version is the one whose sources are built, so that its moc, rcc and uic match.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
qt_version=${qt_version%%+*}
qt_version=${qt_version%%-*}
qt_prefix=$cache/qt-$qt_version-mingw-x86_64-static
toolchain=$cache/mingw-x86_64.cmake
mkdir -p "$cache"

cat > "$toolchain.new" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
cmp -s "$toolchain.new" "$toolchain" && rm "$toolchain.new" || mv "$toolchain.new" "$toolchain"

# Configures, builds and installs one Qt module into the static Qt.
build_qt_module() { # source-folder cmake-arguments...
  local source=$1; shift
  local build
  build=$cache/build/$(basename "$source")
  rm -rf "$build"
  cmake -S "$source" -B "$build" -G Ninja "$@"
  cmake --build "$build"
  cmake --install "$build"
  rm -rf "$build"
}

if [ ! -f "$qt_prefix/.complete" ]; then
  started=$SECONDS
  echo "Building Qt $qt_version for Windows (static); the first time takes long"
  qtbase_source=$(bash scripts/debian-source.sh qt6-base-dev-tools "$cache/sources")
  rm -rf "$qt_prefix"
  # Only what the program uses; Debian's sources lack the tablet (wintab) and SQLite sources.
  build_qt_module "$qtbase_source" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
    -DCMAKE_BUILD_TYPE=Release \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF
  touch "$qt_prefix/.complete"
  rm -rf "$cache/sources"
  echo "Qt for Windows built in $(( (SECONDS - started) / 60 )) min"
fi

# GoogleTest for the core and game tests, from Debian's sources of it, built once.
gtest_prefix=$cache/googletest-mingw-x86_64
if [[ $with_tests == ON && ! -f $gtest_prefix/.complete ]]; then
  rm -rf "$gtest_prefix" "$cache/build/googletest"
  cmake -S /usr/src/googletest -B "$cache/build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix"
  cmake --build "$cache/build/googletest"
  cmake --install "$cache/build/googletest"
  rm -rf "$cache/build/googletest"
  touch "$gtest_prefix/.complete"
fi

# Google Benchmark for the benchmarks, from Debian's source of it, built once. Built from a source
# package, it knows its version from CMake's project alone.
benchmark_prefix=$cache/benchmark-mingw-x86_64
if [[ $with_benchmarks == ON && ! -f $benchmark_prefix/.complete ]]; then
  benchmark_source=$(bash scripts/debian-source.sh libbenchmark-dev "$cache/sources")
  rm -rf "$benchmark_prefix" "$cache/build/benchmark"
  cmake -S "$benchmark_source" -B "$cache/build/benchmark" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$benchmark_prefix" -DGIT_VERSION=0.0.0 \
    -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_WERROR=OFF
  cmake --build "$cache/build/benchmark"
  cmake --install "$cache/build/benchmark"
  rm -rf "$cache/build/benchmark" "$benchmark_source"
  touch "$benchmark_prefix/.complete"
fi

# The program, linked statically with Qt and with the compiler's own libraries: one file to ship.
build=$project/build-windows
cmake -S "$project" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXE_LINKER_FLAGS="-static -s" \
  -DBUILD_TESTING="$with_tests" -DQUEENS_BUILD_BENCHMARKS="$with_benchmarks" \
  -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" -Dbenchmark_DIR="$benchmark_prefix/lib/cmake/benchmark" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine
targets=(queens-puzzle)
[[ $with_tests == ON ]] && targets+=(queens-core-tests queens-game-tests)
[[ $with_benchmarks == ON ]] && targets+=(queens-bench queens-window-bench)
cmake --build "$build" --target "${targets[@]}"

# What a player gets, in one folder: the program, its site beside it, and the licence; as a zip to
# unpack, and as an installer.
# The build wrote what the installer says of the program, its version among it, from CMake's
# project version.
facts=$build/installer-facts.nsh
version=$(sed -n 's/^!define VERSION "\(.*\)"$/\1/p' "$facts")
zip_name=queens-puzzle-$version-windows-x86_64
staging=$build/$zip_name
installer=$build/$zip_name-setup.exe
rm -rf "$staging" "$build/$zip_name.zip" "$installer"
mkdir -p "$staging"
cp "$build/queens-puzzle.exe" "$staging/"
cp -r "$build/site" "$staging/"
cp "$project/LICENSE" "$staging/LICENSE.txt"
(cd "$build" && find "$zip_name" -exec touch -d "@$(git -C "$project" log -1 --format=%ct 2>/dev/null || echo 0)" {} + &&
  zip -q -X -r "$zip_name.zip" "$zip_name")

# The installer's File lines for every file of the folder, and the uninstaller's lines that
# remove exactly those files, then the folders that held them, deepest first, where empty.
windows_path() { local path=${1//\//\\}; echo "\$INSTDIR${path:+\\$path}"; }
{
  while read -r folder; do
    folder=${folder#.}; folder=${folder#/}
    echo "SetOutPath \"$(windows_path "$folder")\""
    find "$staging/$folder" -mindepth 1 -maxdepth 1 -type f | sort | sed 's/.*/File "&"/'
  done < <(cd "$staging" && find . -type d | sort)
} >"$build/installed-files.nsh"
{
  (cd "$staging" && find . -type f | sort) | while read -r file; do
    echo "Delete \"$(windows_path "${file#./}")\""
  done
  (cd "$staging" && find . -mindepth 1 -type d | sort -r) | while read -r folder; do
    echo "RMDir \"$(windows_path "${folder#./}")\""
  done
} >"$build/removed-files.nsh"
makensis -V2 -DFACTS="$facts" -DSTAGING="$staging" -DFILES="$build/installed-files.nsh" \
  -DREMOVALS="$build/removed-files.nsh" -DICON="$build/queens-puzzle.ico" \
  -DOUTFILE="$installer" "$project/resources/windows/installer.nsi"
rm -rf "$staging"
echo "Built $build/queens-puzzle.exe ($(du -h "$build/queens-puzzle.exe" | cut -f1)), $build/$zip_name.zip" \
     "($(du -h "$build/$zip_name.zip" | cut -f1)) and $installer ($(du -h "$installer" | cut -f1))"
