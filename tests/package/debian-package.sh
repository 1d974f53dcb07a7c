#!/usr/bin/env bash
# Makes the Debian package from the build tree, as it would ship, and has lintian check it;
# unpacks it into a staging root and checks what it holds; then starts the unpacked program in a
# private X server and clicks both pictures: each must open its page of the unpacked package.
# A stand-in for xdg-open, first on PATH, records what the program asks to open. The same for
# the program installed by `cmake --install` under another prefix.
#
# Usage: debian-package.sh <build folder> <version>
set -euo pipefail

build=${1:?usage: debian-package.sh <build folder> <version>}
version=${2:?usage: debian-package.sh <build folder> <version>}

# shellcheck source=tests/sessions/session.sh
source "$(dirname "$0")/../sessions/session.sh"

icon_sizes=(16 24 32 48 64 128 256)
# The sizes window managers show a window's icon at, which the program gives its window.
window_icon_sizes=(16 32 48 64)

echo "--- the package"
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    echo "FAIL cpack made no package:"
    cat "$work/cpack.log"
    exit 1
fi
package=$work/out/queens-puzzle_${version}_$(dpkg --print-architecture).deb
if [[ ! -f $package ]]; then
    echo "FAIL no $(basename "$package"); cpack made:"
    ls "$work/out"
    exit 1
fi
ok "cpack made $(basename "$package")"

section=$(dpkg-deb --field "$package" Section)
if [[ $section == games ]]; then
    ok "section games"
else
    fail "section is '$section', expected games"
fi
# Each "field|package": Qt's Wayland plugin and a page opener for the help and home pages are
# recommended.
relations=("Depends|fonts-liberation" "Depends|libqt6widgets6" "Recommends|qt6-wayland"
    "Recommends|xdg-utils")
for relation in "${relations[@]}"; do
    IFS='|' read -r field needed <<<"$relation"
    value=$(dpkg-deb --field "$package" "$field")
    if [[ ", $value," == *", $needed"[\ ,]* ]]; then
        ok "$field: $needed"
    else
        fail "$field lacks $needed: $value"
    fi
done

# The pictures are drawn by the rasteriser built into the program, as on Windows: no Qt SVG.
depends=$(dpkg-deb --field "$package" Depends)
if [[ $depends == *libqt6svg* ]]; then
    fail "depends on Qt's SVG library: $depends"
else
    ok "does not depend on Qt's SVG library"
fi

echo "--- lintian"
if lintian --fail-on error,warning --display-info --show-overrides "$package" \
    >"$work/lintian.log" 2>&1; then
    ok "lintian reports no error and no warning"
else
    fail "lintian reports errors or warnings"
fi
grep -v "running with root privileges" "$work/lintian.log" || true

echo "--- the unpacked package"
root=$work/root
dpkg-deb -x "$package" "$root"
expected=(
    usr/games/queens-puzzle
    usr/share/applications/queens-puzzle.desktop
    usr/share/doc/queens-puzzle/changelog.gz
    usr/share/doc/queens-puzzle/copyright
    usr/share/icons/hicolor/scalable/apps/queens-puzzle.svg
    usr/share/lintian/overrides/queens-puzzle
    usr/share/man/man6/queens-puzzle.6.gz
    usr/share/metainfo/nl.queenspuzzle.QueensPuzzle.metainfo.xml
    usr/share/queens-puzzle/site/index.html
    usr/share/queens-puzzle/site/queens-nl.html
)
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/queens-puzzle.png")
done
if diff <(printf '%s\n' "${expected[@]}" | sort) \
    <(cd "$root" && find . -type f -printf '%P\n' | sort) >"$work/files.diff"; then
    ok "the package holds exactly the ${#expected[@]} expected files"
else
    fail "the package's files differ from the expected ones (< missing, > unexpected):"
    cat "$work/files.diff"
fi
# The program holds the SVG rasteriser kept in third_party/: its zlib licence goes with it.
if grep -qx 'Files: third_party/nanosvg/\*' "$root/usr/share/doc/queens-puzzle/copyright" &&
    grep -qx 'License: Zlib' "$root/usr/share/doc/queens-puzzle/copyright"; then
    ok "the copyright file names the SVG rasteriser's zlib licence"
else
    fail "the copyright file does not name the SVG rasteriser's zlib licence"
fi
kind=$(file --brief "$root/usr/games/queens-puzzle")
if [[ -x $root/usr/games/queens-puzzle && $kind == ELF*executable*", stripped"* ]]; then
    ok "the program is a stripped executable"
else
    fail "the program is not a stripped executable: $kind"
fi
for size in "${icon_sizes[@]}"; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/queens-puzzle.png
    [[ -f $icon ]] || continue
    # ImageMagick 7 follows the channels with their count ("srgba 4.0"); 6 does not.
    read -r dimensions channels _ <<<"$(identify -format '%wx%h %[channels]' "$icon")"
    if [[ "$dimensions $channels" == "${size}x${size} srgba" ]]; then
        ok "icon $size: ${size}x${size} with transparency"
    else
        fail "icon $size is '$dimensions $channels', expected '${size}x${size} srgba'"
    fi
done

# What the program asks to open, one address a line.
stand_ins=$work/stand-ins
mkdir "$stand_ins"
cat >"$stand_ins/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
EOF
chmod +x "$stand_ins/xdg-open"

opened_count() {
    (($(wc -l <"$work/opened") >= $1))
}

# Clicks the middle of the given rectangle "x y width height" of the window's design.
click() {
    local x y width height
    read -r x y width height <<<"$1"
    click_designed $((x + width / 2)) $((y + height / 2))
}

# The sizes of the window's icon as the X server holds it, "16x16 24x24 ...": the property is a
# list of numbers, each image its width, its height and then its pixels.
window_icon_sizes_shown() {
    xprop -display "$display" -name "queens puzzle" -notype -len 100000000 \
        -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*=//' | tr -d ' ' | tr ',' '\n' |
        awk '{ v[NR] = $1 }
             END { for (n = 1; n < NR; n += 2 + v[n] * v[n + 1])
                       printf "%s%dx%d", (n > 1 ? " " : ""), v[n], v[n + 1] }'
}

# Starts the given installed program and checks its window's icon, and that each picture opens
# its page in the given site folder.
check_program() {
    local program=$1 site expected_sizes sizes pictures number what rectangle page opened
    site=$(realpath "$2")
    : >"$work/opened"
    start_server 1600x900
    start_program env PATH="$stand_ins:$PATH" "$program"
    if ! wait_for_window; then
        stop_session
        return
    fi

    expected_sizes=$(for size in "${window_icon_sizes[@]}"; do printf '%dx%d ' "$size" "$size"; done)
    expected_sizes=${expected_sizes% }
    sizes=$(window_icon_sizes_shown)
    if [[ $sizes == "$expected_sizes" ]]; then
        ok "the window's icon is the program's, in the sizes $sizes"
    else
        fail "the window's icon comes in the sizes '$sizes', expected '$expected_sizes'"
    fi

    pictures=("help page|432 32 65 40|queens-nl.html" "home page|432 8 79 19|index.html")
    for number in "${!pictures[@]}"; do
        IFS='|' read -r what rectangle page <<<"${pictures[number]}"
        click "$rectangle"
        if ! poll 5 opened_count $((number + 1)); then
            fail "a click on the $what picture opened nothing within 5 s"
            continue
        fi
        opened=$(sed -n "$((number + 1))p" "$work/opened")
        if [[ $opened == "file://$site/$page" ]]; then
            ok "the $what picture opens $opened"
        else
            fail "the $what picture opens '$opened', expected 'file://$site/$page'"
        fi
    done
    stop_session
}

echo "--- the unpacked program"
check_program "$root/usr/games/queens-puzzle" "$root/usr/share/queens-puzzle/site"

# A plain installation keeps the folders the build was configured with, and its program finds
# its pages there, started through the link a shell finds it by under a prefix of no one's PATH.
echo "--- the program installed by cmake --install"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
programs_folder=$(sed -n 's/^CMAKE_INSTALL_BINDIR:PATH=//p' "$build/CMakeCache.txt")
if [[ $(realpath "$work/prefix/bin/queens-puzzle") == "$work/prefix/$programs_folder/queens-puzzle" ]]; then
    ok "bin/queens-puzzle leads to $programs_folder/queens-puzzle"
else
    fail "bin/queens-puzzle does not lead to $programs_folder/queens-puzzle"
fi
check_program "$work/prefix/bin/queens-puzzle" "$work/prefix/share/queens-puzzle/site"
finish
