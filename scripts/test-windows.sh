#!/usr/bin/env bash
# Builds the Windows program, its installer and its core and game tests (build-windows.sh --tests)
# and checks them under Wine (Debian's wine64, in a new private Wine folder) in a private X
# server, as a player on Windows would meet them: the program's and the installer's version
# resources name the project's version, name and developers, and the program's manifest is
# embedded and well-formed (read with windres and wrestool); the core and game tests pass; the
# installer installs silently (/S) into the user's programs folder, with a Start-menu entry and an
# uninstaller "Apps" lists with its publisher, version, size and pages; the program the Start-menu entry points at shows its window with the title
# "queens puzzle" and a client area of 524 x 660; its texts are set in a face with Arial's metrics
# and fit; five queens clicked on the board cover it and the message line says "puzzel opgelost";
# a search for four queens ends in "geen oplossing"; the board is the Linux program's, pixel for
# pixel, at 100 % and at Windows' 150 % (against the Linux program at QT_SCALE_FACTOR=1.5);
# started as Explorer starts it, with --help or --version, it answers in a message box; the
# uninstaller, run silently as "Apps" runs it, leaves the Wine folder's files and registry as they
# were before the install; the installer run as a player clicks through it shows its pages in
# Dutch (welcome, licence, folder, finish) and starts the game from its finish page, and its
# uninstaller's pages (confirm, finish) are Dutch too and leave the Wine folder as it was. The
# message line, the boxes and the pages are read off the screen by OCR.
# Wine's own Arial is a serif face of other metrics; as on Windows, where Arial is the system's,
# Wine is told to show Arial in Liberation Sans, which has Arial's metrics.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-windows.sh --tests

packages=(wine wine64 xvfb xauth x11-utils xdotool imagemagick tesseract-ocr tesseract-ocr-eng
          fonts-liberation g++ libgl-dev qt6-qpa-plugins binutils)
bash scripts/install-packages.sh "${packages[@]}"

# The Linux program whose board the Windows program's must match, built on its own.
linux_build=$PWD/build-windows-linux
cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DQUEENS_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$linux_build" --target queens-puzzle
linux_program=$linux_build/queens-puzzle

build=$PWD/build-windows
version=$(sed -n 's/^project(queens-puzzle VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
installer=$build/queens-puzzle-$version-windows-x86_64-setup.exe
program=$build/queens-puzzle.exe
# shellcheck source=tests/sessions/session.sh
source tests/sessions/session.sh

# What the program's papers must say, from the project's own sources: its version in CMake, its
# copyright in LICENSE, and its developers as the software centres' metadata names them.
copyright=$(grep -m 1 '^Copyright (c) ' LICENSE)
publisher=$(sed -n '/<developer /,/<\/developer>/s/.*<name>\(.*\)<\/name>.*/\1/p' \
  resources/nl.queenspuzzle.QueensPuzzle.metainfo.xml.in)
windows_version=$(echo "$version.0.0.0" | cut -d . -f 1-4)

echo "--- the papers: the version resources of the program and the installer, and the manifest"
# The string values of a Windows program's version resource, "name=value" a line, sorted; and its
# numeric version and its language (Dutch, 0x413).
version_resource() { # program
  x86_64-w64-mingw32-windres -J coff -O rc -i "$1" | tr -d '\r' |
    sed -n 's/^ *VALUE "\([A-Za-z]*\)", "\(.*\)"$/\1=\2/p; s/^ *FILEVERSION \(.*\)$/FILEVERSION \1/p
            s/^ *VALUE "Translation", \([0-9a-fx]*\),.*/Translation \1/p' | sort
}
expect_version_resource() { # what, program, file description, name of the file or ""
  local expected
  expected="CompanyName=$publisher
FILEVERSION ${windows_version//./, }
FileDescription=$3
FileVersion=$version${4:+
InternalName=${4%.exe}}
LegalCopyright=$copyright${4:+
OriginalFilename=$4}
ProductName=queens puzzle
ProductVersion=$version
Translation 0x413"
  if diff <(echo "$expected") <(version_resource "$2") >"$work/version.diff"; then
    ok "$1 has the version resource Properties shows: version $version, $3, $publisher"
  else
    fail "$1's version resource differs from the expected one (<) in:"
    cat "$work/version.diff"
  fi
}
expect_version_resource "the program" "$program" "queens puzzle" queens-puzzle.exe
expect_version_resource "the installer" "$installer" "Installatie van queens puzzle" ""

# The program's manifest: one, well-formed, and saying what the program needs of Windows.
manifests=$(wrestool -l --type=24 "$program" | wc -l)
wrestool -x --raw --type=24 "$program" >"$work/manifest.xml"
if manifest_faults=$(python3 - "$work/manifest.xml" "$windows_version" <<'PYTHON'
import sys
import xml.etree.ElementTree as ElementTree

path, version = sys.argv[1:3]
try:
    root = ElementTree.parse(path).getroot()
except ElementTree.ParseError as error:
    sys.exit(f"not well-formed: {error}")
v1, v3 = "{urn:schemas-microsoft-com:asm.v1}", "{urn:schemas-microsoft-com:asm.v3}"
compatibility = "{urn:schemas-microsoft-com:compatibility.v1}"
settings = f"{v3}application/{v3}windowsSettings/"
faults = []
identity = root.find(f"{v1}assemblyIdentity")
if identity is None or identity.get("version") != version:
    faults.append(f"its version is not {version}")
controls = [identity.attrib for identity in root.iter(f"{v1}assemblyIdentity")
            if identity.get("name") == "Microsoft.Windows.Common-Controls"]
if [control.get("version") for control in controls] != ["6.0.0.0"]:
    faults.append("it does not ask for the common controls 6")
level = root.find(f"{v3}trustInfo/{v3}security/{v3}requestedPrivileges/{v3}requestedExecutionLevel")
if level is None or level.get("level") != "asInvoker":
    faults.append("it does not run as the user who starts it (asInvoker)")
systems = {system.get("Id") for system in root.iter(f"{compatibility}supportedOS")}
named = {"Windows 7": "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
         "Windows 8": "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
         "Windows 8.1": "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
         "Windows 10 and 11": "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}
faults += [f"it does not name {name}" for name, guid in named.items() if guid not in systems]
# Qt sets per-monitor awareness, version 2, where nothing has set another yet.
# Windows reads dpiAwareness in the 2016 settings' namespace only; the test names it by its path.
awareness = next((element for element in root.iterfind(settings + "*")
                  if element.tag.endswith("/SMI/2016/WindowsSettings}dpiAwareness")), None)
if awareness is None or awareness.text.strip() != "PerMonitorV2":
    faults.append("its DPI awareness is not Qt's own, PerMonitorV2")
print("; ".join(faults))
sys.exit(1 if faults else 0)
PYTHON
) && ((manifests == 1)); then
  ok "the program has one manifest, well-formed: common controls 6, asInvoker, Windows 7 to 11," \
    "per-monitor DPI awareness (v2)"
else
  fail "the program's manifests ($manifests): $manifest_faults"
fi
# Wine's errors only, for the log that a failure shows; no menu entries or file types made in the
# user's own desktop (winemenubuilder off).
export WINEPREFIX=$work/wine WINEARCH=win64 WINEDEBUG=-all,err+all \
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
stop_wine() {
  wineserver -k 2>/dev/null || true
}
at_exit+=(stop_wine)

echo "--- the core and game tests, built for Windows"
started=$SECONDS
# Tall enough for the window at 150 %.
start_server 1600x1200
DISPLAY=$display wineboot --init >"$work/wineboot.log" 2>&1
echo "     Wine folder made in $((SECONDS - started)) s"
DISPLAY=$display wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
  /d "Liberation Sans" /f >/dev/null 2>&1
if DISPLAY=$display ctest --test-dir "$build" --verbose >"$work/ctest.log" 2>&1; then
  ok "the core and game tests pass under Wine:$(grep -o ' [0-9]* tests from [0-9]* test suites ran' \
    "$work/ctest.log" | tr '\n' ';')"
else
  fail "the core and game tests under Wine:"
  cat "$work/ctest.log"
fi

# The Wine folder as the installer finds it: its files (but for the user's temporary files) and
# the registry keys of the user's programs and shortcuts.
wine_state() {
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -print | sort)
  for key in 'HKCU\Software\Microsoft\Windows\CurrentVersion' 'HKCU\Software\queens-puzzle'; do
    DISPLAY=$display wine reg query "$key" /s 2>/dev/null || echo "no key $key"
  done
}

echo "--- the installer, run silently"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\queens-puzzle'
wine_state >"$work/before-install"
if DISPLAY=$display wine "$installer" /S >"$work/install.log" 2>&1; then
  ok "the installer ($(du -h "$installer" | cut -f1)) ends without error"
else
  fail "the installer failed:"
  cat "$work/install.log"
fi
user=$(id -un)
installed=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/queens-puzzle
missing=()
for file in queens-puzzle.exe site/index.html site/queens-nl.html LICENSE.txt uninstall.exe; do
  [ -f "$installed/$file" ] || missing+=("$file")
done
if ((${#missing[@]} == 0)) && cmp -s "$program" "$installed/queens-puzzle.exe"; then
  ok "the program, its site and the licence are in the user's programs folder"
else
  fail "installed in $installed: $(ls -R "$installed" 2>&1 | tr '\n' ' '); missing: ${missing[*]}"
fi
registered() { # value
  DISPLAY=$display wine reg query "$uninstall_key" /v "$1" 2>/dev/null |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p" | tr -d '\r'
}
installed_windows='C:\users\'$user'\AppData\Local\Programs\queens-puzzle'
# What "Apps" shows of the program, and how it uninstalls it: each value's name, then its data.
# The size is the installed files' in KiB, as "Apps" shows it.
installed_kib=$(find "$installed" -type f -printf '%s\n' |
  awk '{ bytes += $1 } END { print int(bytes / 1024) }')
registration=("DisplayName|queens puzzle" "DisplayVersion|$version" "Publisher|$publisher"
              "DisplayIcon|$installed_windows\\queens-puzzle.exe,0"
              "HelpLink|$installed_windows\\site\\queens-nl.html"
              "URLInfoAbout|$installed_windows\\site\\index.html"
              "EstimatedSize|$(printf '0x%x' "$installed_kib")"
              "InstallLocation|$installed_windows"
              "UninstallString|\"$installed_windows\\uninstall.exe\""
              "QuietUninstallString|\"$installed_windows\\uninstall.exe\" /S"
              "NoModify|0x1" "NoRepair|0x1")
wrong=()
for entry in "${registration[@]}"; do
  IFS='|' read -r name data <<<"$entry"
  found=$(registered "$name")
  [[ $found == "$data" ]] || wrong+=("$name is \"$found\", expected \"$data\"")
done
if ((${#wrong[@]} == 0)); then
  ok "the uninstaller is registered for the user as \"Apps\" lists it: publisher, version," \
    "size ($installed_kib KiB), help and home pages, icon"
else
  fail "the uninstaller's registration: $(printf '%s; ' "${wrong[@]}")"
fi
# A shell link names its target in the system's code page and its working folder and icon in
# UTF-16.
shortcut="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/queens puzzle.lnk"
target=$(strings -a "$shortcut" 2>/dev/null | grep -m 1 -i '^C:\\.*\.exe$' || true)
wide_strings=$(strings -a -el "$shortcut" 2>/dev/null || true)
if [[ $target == "$installed_windows\\queens-puzzle.exe" &&
      $wide_strings == *"$installed_windows"$'\n'* && $wide_strings == *"$target"* ]]; then
  ok "the Start-menu entry starts the installed program in its folder, with its icon"
else
  fail "the Start-menu entry points at '$target' ($wide_strings)"
fi

# Starts the Windows program under Wine; no window manager runs, so its client area is the X
# window Wine makes for it. What Wine and the program write goes to $work/program.log.
start_windows_program() {
  DISPLAY=$display timeout -s KILL 300 wine "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
}

# The first windowed start in a new Wine folder sets up Wine's fonts and graphics first: on a busy
# 2-core machine that took longer than 10 s, where a later start shows its window in about 1 s.
first_start_seconds=120

# The message line as OCR reads it: cropped from the screen and enlarged, dark text on light.
message_line() {
  take_screenshot
  convert "$work/shot.png" -crop "400x22+$((window_x + 24))+$((window_y + 622))" +repage \
    -colorspace gray -resize 400% "$work/message.png"
  tesseract "$work/message.png" - --psm 7 2>/dev/null | tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//'
}

message_is() { [[ $(message_line) == "$1" ]]; }

expect_message() { # what, message
  if poll 20 message_is "$2"; then
    ok "$1: the message line says \"$2\""
  else
    fail "$1: the message line says \"$(message_line)\", expected \"$2\""
  fi
}

# The width in pixels of the dark text in a strip of the window's client area, on the last
# screenshot.
text_width() { # x y width height
  convert "$work/shot.png" -crop "$3x$4+$((window_x + $1))+$((window_y + $2))" +repage \
    -colorspace gray -threshold 50% -negate -trim -format '%w' info: 2>/dev/null
}

# The question's two lines set in Arial's metrics (as Liberation Sans sets them on Linux) are 285
# and 238 pixels wide, and a few pixels more or less as Windows rounds its glyphs; a face of other
# metrics is tens of pixels off (Wine's own stand-in for Arial sets the first line in 304).
expect_question_width() { # line, y, width
  local width
  width=$(text_width 24 "$2" 400 24)
  if ((width >= $3 - 8 && width <= $3 + 8)); then
    ok "the question's $1 line is $width pixels wide, as in Arial's metrics ($3)"
  else
    fail "the question's $1 line is $width pixels wide, expected $3 (Arial's metrics)"
  fi
}

# The board with its frame as the screen shows it, scaled with the client area, into the given
# file, once the window has drawn the fifth queen; the mouse is moved off the window first.
grab_board() { # file
  local left top right bottom
  DISPLAY=$display xdotool mousemove 0 0
  sleep 1
  take_screenshot
  read -r left top <<<"$(designed_point 22 126)"
  read -r right bottom <<<"$(designed_point 506 610)"
  convert "$work/shot.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$1"
}

echo "--- the installed program under Wine, started as its Start-menu entry starts it"
program=$target
start_windows_program
if wait_for_window "$first_start_seconds"; then
  size="${window_width}x${window_height}"
  if [[ $size == 524x660 ]]; then
    ok "client area is 524x660"
  else
    fail "client area is $size, expected 524x660"
  fi
  expect_message "at the start" "welkom bij de koninginnen puzzel"
  expect_question_width first 14 285
  expect_question_width second 38 238

  click_squares "${covering_queens[@]}"
  expect_message "five queens clicked at (1,1) (3,2) (5,3) (2,4) (4,5)" "puzzel opgelost"
  grab_board "$work/board-windows-1.png"

  for _ in 1 2 3; do click_designed 497 87; done # the up arrow: from 1 queen to 4
  click_designed 232 96                          # "program"
  click_designed 156 96                          # "start"
  expect_message "a search for four queens" "geen oplossing"
else
  echo "Wine's set-up of its folder said:"
  cat "$work/wineboot.log"
fi
stop "$program_pid"
program_pid=""

# The Linux program's board with the same five queens, at the given scale.
linux_board() { # scale file
  QT_SCALE_FACTOR=$1 start_program "$linux_program"
  if wait_for_window; then
    click_squares "${covering_queens[@]}"
    grab_board "$2"
  fi
  stop "$program_pid"
  program_pid=""
}

expect_same_board() { # what, windows board, linux board
  local differing
  differing=$(compare -metric AE "$2" "$3" null: 2>&1 || true)
  if [[ $differing == 0 ]]; then
    ok "$1: the board with five queens is the Linux program's, pixel for pixel"
  else
    fail "$1: the board differs from the Linux program's in $differing pixels"
    cp "$2" "$3" "${TMPDIR:-/tmp}/" && echo "     (kept in ${TMPDIR:-/tmp}: $(basename "$2"), $(basename "$3"))"
  fi
}

echo "--- the board at 100 % against the Linux program's"
linux_board 1 "$work/board-linux-1.png"
expect_same_board "at 100 %" "$work/board-windows-1.png" "$work/board-linux-1.png"

echo "--- the board at 150 % (Windows' display setting) against the Linux program's"
DISPLAY=$display wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 \
  /f >/dev/null 2>&1
start_windows_program
if wait_for_window 30; then
  size="${window_width}x${window_height}"
  if [[ $size == 786x990 ]]; then
    ok "client area is 786x990, 524x660 at 150 %"
  else
    fail "client area at 150 % is $size, expected 786x990"
  fi
  click_squares "${covering_queens[@]}"
  grab_board "$work/board-windows-1.5.png"
fi
stop "$program_pid"
program_pid=""
DISPLAY=$display wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1
linux_board 1.5 "$work/board-linux-1.5.png"
expect_same_board "at 150 %" "$work/board-windows-1.5.png" "$work/board-linux-1.5.png"
# The text in the window "queens puzzle" as OCR reads it, enlarged.
window_text() {
  take_screenshot
  convert "$work/shot.png" -crop "$(window_field Width)x$(window_field Height)+$(
    window_field "Absolute upper-left X")+$(window_field "Absolute upper-left Y")" +repage \
    -colorspace gray -resize 300% "$work/box.png"
  tesseract "$work/box.png" - --psm 6 2>/dev/null | tr -s '[:space:]' ' '
}

# A windowed program has no console when Explorer starts it (nor when a console does): --help and
# --version then answer in a message box. Wine's start command starts it as Explorer does.
echo "--- --help and --version, started as Explorer starts the program"
# Each answer: the option, then the first and the last words the box must show, split by "|".
for answer in "--help|Usage: queens-puzzle [options]|The help page: site" \
              "--version|queens-puzzle 1.0|queens-puzzle 1.0"; do
  IFS='|' read -r option first last <<<"$answer"
  DISPLAY=$display timeout -s KILL 300 wine start /wait "$program" "$option" \
    >"$work/program.log" 2>&1 &
  program_pid=$!
  if poll "$first_start_seconds" window_viewable; then
    text=$(window_text)
    if [[ $text == *"$first"* && $text == *"$last"* ]]; then
      ok "$option shows its answer in a message box: \"${text:0:60}…\""
    else
      fail "$option: the message box reads \"$text\", expected \"$first\" … \"$last\""
    fi
    DISPLAY=$display xdotool search --name "queens puzzle" windowfocus --sync key Return
    if poll 20 eval '! kill -0 "$program_pid" 2>/dev/null'; then
      ok "$option: the program ends when the message box is closed"
    else
      fail "$option: the program goes on after its message box is closed"
    fi
  else
    fail "$option: no message box was shown; Wine and the program said:"
    cat "$work/program.log"
  fi
  stop "$program_pid"
  program_pid=""
done
stop_session

# Waits for the uninstaller to remove the program's folder, then checks that it left the Wine
# folder as it was before the install.
expect_uninstalled() { # how it ran, its output
  if poll 60 eval '[ ! -e "$installed" ]'; then
    DISPLAY=$display wineserver -w
    if wine_state | diff "$work/before-install" - >"$work/left.diff"; then
      ok "the uninstaller, $1, leaves the Wine folder's files and registry as they were before" \
        "the install"
    else
      fail "the uninstaller, $1, left behind:"
      cat "$work/left.diff"
    fi
  else
    fail "the uninstaller, $1, left the program's folder: $(ls -R "$installed" | tr '\n' ' ')"
    cat "$2"
  fi
}

echo "--- the uninstaller, run silently as its registration says"
# It goes on from a copy of itself, after the command that started it has ended.
DISPLAY=$display wine "$installed_windows\\uninstall.exe" /S >"$work/uninstall.log" 2>&1 || true
expect_uninstalled "run silently" "$work/uninstall.log"
if [ -e "$HOME/.local/share/applications/wine/Programs/queens puzzle.desktop" ]; then
  fail "Wine made a menu entry in the user's own desktop"
else
  ok "no menu entry was made in the user's own desktop"
fi

echo "--- the installer and the uninstaller as a player clicks through their pages, in Dutch"
start_server 1600x1200
# Reads the window of the installer or the uninstaller whose title matches the pattern.
wizard_info() { # title pattern
  local id
  id=$(DISPLAY=$display xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [[ -n $id ]] && timeout 5 xwininfo -display "$display" -id "$id" >"$work/window" 2>/dev/null
}
# Whether the window shows all the words given, in capitals or not (OCR takes the focus marks on
# a checkbox's text for a capital).
wizard_says() { # title pattern, words...
  local pattern=$1 text words
  wizard_info "$pattern" || return 1
  shift
  text=$(window_text)
  for words in "$@"; do
    [[ ${text,,} == *"${words,,}"* ]] || return 1
  done
}
# Waits for the page that shows all the words given, then clicks the button that goes on from it
# ("Volgende", "Akkoord", "Installeren", "Verwijderen", "Voltooien"), at the bottom right of
# NSIS's pages, 497 x 333 at 100 %.
expect_page() { # what, title pattern, words...
  local what=$1 pattern=$2 x y
  shift 2
  if poll 60 wizard_says "$pattern" "$@"; then
    ok "$what: \"$(printf '%s", "' "$@" | sed 's/", "$//')\""
    read_window_fields
    x=$((window_x + window_width * 361 / 497))
    y=$((window_y + window_height * 311 / 333))
    DISPLAY=$display xdotool mousemove --sync "$x" "$y" click 1
  elif wizard_info "$pattern"; then
    fail "$what: the page reads \"$(window_text)\", expected \"$*\""
    return 1
  else
    fail "$what: no window's title matches \"$pattern\"; the titles shown:" \
      "$(DISPLAY=$display xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null |
         tr '\n' ';')"
    return 1
  fi
}
DISPLAY=$display timeout -s KILL 300 wine "$installer" >"$work/setup.log" 2>&1 &
setup_pid=$!
# NSIS adds a page's name, or a space, to the title.
installer_title='^queens puzzle-installatie'
if expect_page "the installer, titled \"queens puzzle-installatie\", welcomes" "$installer_title" \
     "Welkom bij de queens puzzle" "Klik op Volgende" &&
   expect_page "its licence page shows LICENSE" "$installer_title" "Licentieovereenkomst" \
     "MIT License" "the queens puzzle developers" &&
   expect_page "its folder page" "$installer_title" "Installatielocatie kiezen" "Installatiemap" &&
   expect_page "its finish page, with the game to start ticked" "$installer_title" \
     "Voltooien van de queens puzzle" "start queens puzzle"; then
  if poll 60 window_viewable; then
    ok "the game starts when the installer is closed with \"start queens puzzle\" left ticked"
    DISPLAY=$display wine taskkill /im queens-puzzle.exe >/dev/null 2>&1
    poll 20 eval '! window_viewable' || fail "the game did not end when asked to close"
  else
    fail "the game did not start from the finish page; the installer said:"
    cat "$work/setup.log"
  fi
fi
stop "$setup_pid"
# Its first page asks to confirm; it goes on from a copy of itself.
# Its title's ï is two bytes, which xdotool's pattern takes one by one.
uninstaller_title='^queens puzzle-de.*nstallatie'
if [ -e "$installed/uninstall.exe" ]; then
  DISPLAY=$display wine "$installed_windows\\uninstall.exe" >"$work/uninstall.log" 2>&1 || true
  if expect_page "the uninstaller, titled \"queens puzzle-deïnstallatie\", asks to confirm" \
       "$uninstaller_title" "queens puzzle verwijderen" "Klik op Verwijderen" &&
     expect_page "its finish page" "$uninstaller_title" "Voltooien van de queens puzzle" \
       "is van uw systeem verwijderd"; then
    expect_uninstalled "run from its pages" "$work/uninstall.log"
  fi
else
  fail "the installer run from its pages left no uninstaller in the user's programs folder"
fi
stop_session
finish
