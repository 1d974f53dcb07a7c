#!/usr/bin/env bash
# Installs the built program with `cmake --install` into temporary prefixes, as a user does, and
# removes it again with scripts/uninstall.sh: beside files of others, which must stay as they
# were, into a folder the install makes, twice over, and for one user (~/.local) in a temporary
# home, where a login shell and the menu must find the program. An install from a build that is
# not complete must install nothing and say what to build.
#
# Usage: install.sh <build folder> <source folder>
set -euo pipefail

build=${1:?usage: install.sh <build folder> <source folder>}
source=${2:?usage: install.sh <build folder> <source folder>}
uninstall=$source/scripts/uninstall.sh

# shellcheck source=tests/sessions/session.sh
source "$(dirname "$0")/../sessions/session.sh"

# Every file, link and folder under a folder, one a line with its kind; "none" for no folder.
listing() {
    if [[ -d $1 ]]; then
        (cd "$1" && find . -mindepth 1 -printf '%y %P\n' | sort)
    else
        echo none
    fi
}

install_into() {
    if ! cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1; then
        fail "cmake --install --prefix $1 failed:"
        cat "$work/install.log"
    fi
}

# Runs the uninstall script on a prefix; it must succeed and leave exactly the given listing of
# the folder watched.
expect_uninstalled() {
    local prefix=$1 watched=$2 expected=$3 what=$4
    if ! bash "$uninstall" "$prefix" >"$work/uninstall.log" 2>&1; then
        fail "uninstall.sh $what failed:"
        cat "$work/uninstall.log"
        return
    fi
    if [[ $(listing "$watched") == "$expected" ]]; then
        ok "uninstall.sh $what leaves what was there before: $(tail -n 1 "$work/uninstall.log")"
    else
        fail "uninstall.sh $what leaves other than what was there before (< before, > after):"
        diff <(echo "$expected") <(listing "$watched") || true
    fi
}

echo "--- installs beside files of others, into a folder of their own, and over themselves"
others=$work/others
mkdir -p "$others"/{bin,games,share/applications,share/icons/hicolor/48x48/apps,share/metainfo}
mkdir -p "$others/share/doc/other"
touch "$others/games/other-game" "$others/share/applications/other.desktop" \
    "$others/share/icons/hicolor/48x48/apps/other.png" "$others/share/doc/other/README"
others_before=$(listing "$others")
own=$work/own/prefix
third=$work/third
install_into "$others"
install_into "$own"
install_into "$own"
installed_own=$(listing "$own")
# The build's own manifest now lists the third prefix's files, as after cpack or ctest.
install_into "$third"
third_before=$(listing "$third")
for size in 16 24 32 48 64 128 256; do
    icon=share/icons/hicolor/${size}x${size}/apps/queens-puzzle.png
    [[ $installed_own == *"f $icon"* ]] || fail "no $icon installed"
done

expect_uninstalled "$own" "$work/own" "" "of an install into a folder it made, installed twice"
expect_uninstalled "$others" "$others" "$others_before" "beside files of others"
if [[ $(listing "$third") == "$third_before" ]]; then
    ok "an install under another prefix is untouched"
else
    fail "an install under another prefix was changed"
fi

echo "--- prefixes with no install of ours"
mkdir -p "$work/damaged/share/queens-puzzle"
touch "$work/outside"
printf '%s\n' "# queens puzzle, installed under this prefix: scripts/uninstall.sh removes it" \
    ../outside >"$work/damaged/share/queens-puzzle/installed-files"
for prefix in "$others" "$work/nowhere" "$work/damaged"; do
    before=$(listing "$prefix"; listing "$work/outside")
    if bash "$uninstall" "$prefix" >"$work/refusal.out" 2>"$work/refusal.err"; then
        fail "uninstall.sh $prefix succeeded"
    elif [[ $(wc -l <"$work/refusal.err") -eq 1 &&
        $(listing "$prefix"; listing "$work/outside") == "$before" ]]; then
        ok "uninstall.sh $prefix refuses and removes nothing: $(cat "$work/refusal.err")"
    else
        fail "uninstall.sh $prefix refuses but changed files or said other than one line:"
        cat "$work/refusal.err"
    fi
done

echo "--- a per-user install, in a home with a space in its path"
home="$work/home of a player"
mkdir -p "$home"
cp /etc/skel/.profile "$home/"
home_before=$(listing "$home")
install_into "$home/.local"
version=$("$build/queens-puzzle" --version)
# A login shell started after the install, as a new terminal starts one.
found=$(env -i HOME="$home" bash -l -c 'command -v queens-puzzle && queens-puzzle --version' \
    2>&1 || true)
if [[ $found == "$home/.local/bin/queens-puzzle"$'\n'"$version" ]]; then
    ok "a login shell finds and starts the program: $(echo "$found" | tr '\n' ' ')"
else
    fail "a login shell does not find or start the program: $found"
fi
# The menu runs the entry's command with the PATH of the session, begun before the install.
entry=$home/.local/share/applications/queens-puzzle.desktop
if desktop-file-validate "$entry" >"$work/validate.log" 2>&1; then
    ok "the installed desktop entry is valid"
else
    fail "the installed desktop entry is not valid:"
    cat "$work/validate.log"
fi
command_line=$(sed -n 's/^Exec=//p' "$entry" | sed 's/\\\\/\\/g')
command=$(python3 -c 'import shlex, sys; print(shlex.split(sys.argv[1])[0])' "$command_line")
started=$(env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
    sh -c 'command -v "$1" && "$1" --version' - "$command" 2>&1 || true)
if [[ $started == "$home/.local/games/queens-puzzle"$'\n'"$version" ]]; then
    ok "the menu entry starts the installed program: Exec=$command_line"
else
    fail "the menu entry (Exec=$command_line) does not start the installed program: $started"
fi
expect_uninstalled "$home/.local" "$home" "$home_before" "of the per-user install"

echo "--- an install from a build that is not complete"
unbuilt=$work/unbuilt
if ! cmake -S "$source" -B "$unbuilt" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_BINDIR=games >"$work/configure.log" 2>&1; then
    fail "the source does not configure:"
    cat "$work/configure.log"
    finish
fi
if cmake --install "$unbuilt" --prefix "$work/refused" >"$work/refused.log" 2>&1; then
    fail "an install from a build with nothing built succeeded"
elif [[ -e $work/refused ]]; then
    fail "an install from a build with nothing built installed $(listing "$work/refused" | wc -l) entries"
elif ! grep -q "Build everything first: cmake --build $unbuilt" "$work/refused.log"; then
    fail "an install from a build with nothing built does not say what to build:"
    cat "$work/refused.log"
else
    ok "an install from a build with nothing built installs nothing and says what to build"
fi
# Building the program alone (scripts/run.sh) builds every file the install takes, the ones the
# refusal lists as missing: the commands a build of the program would run write them all.
mapfile -t needed < <(sed -n "s|^    $unbuilt/||p" "$work/refused.log")
commands=$(ninja -C "$unbuilt" -n -v queens-puzzle)
for file in "${needed[@]}"; do
    if [[ $file == queens-puzzle || $commands == *" $unbuilt/$file"* ]]; then
        ok "building the program builds $file"
    else
        fail "building the program does not build $file, which the install takes"
    fi
done
((${#needed[@]} >= 10)) || fail "the refusal lists ${#needed[@]} missing files, expected 10"
finish
