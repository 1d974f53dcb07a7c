#!/usr/bin/env bash
# Builds the Windows program and its core tests (scripts/build-windows.sh --tests) and checks them
# under Wine (Debian's wine64, in a private Wine folder) in a private X server, as a player on
# Windows would meet them: the core tests pass; the window shows with the title "queens puzzle"
# and a client area of 524 x 660; its texts are set in a face with Arial's metrics and fit; five
# queens clicked on the board cover it and the message line says "puzzel opgelost"; a search for
# four queens ends in "geen oplossing"; started as Explorer starts it, with --help or --version,
# it answers in a message box. The message line and the boxes are read off the screen by OCR.
# Wine's own Arial is a serif face of other metrics; as on Windows, where Arial is the system's,
# Wine is told to show Arial in Liberation Sans, which has Arial's metrics.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-windows.sh --tests

packages=(wine wine64 xvfb xauth x11-utils xdotool imagemagick tesseract-ocr tesseract-ocr-eng
          fonts-liberation)
bash scripts/install-packages.sh "${packages[@]}"

build=$PWD/build-windows
program=$build/queens-puzzle.exe
source tests/x-session.sh
# Wine's errors only, for the log that a failure shows.
export WINEPREFIX=$work/wine WINEARCH=win64 WINEDEBUG=-all,err+all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'stop_session; DISPLAY="${display-}" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

echo "--- the core tests, built for Windows"
started=$SECONDS
start_server 1600x900
DISPLAY=$display wineboot --init >"$work/wineboot.log" 2>&1
echo "     Wine folder made in $((SECONDS - started)) s"
DISPLAY=$display wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
  /d "Liberation Sans" /f >/dev/null 2>&1
if DISPLAY=$display ctest --test-dir "$build" --verbose >"$work/ctest.log" 2>&1; then
  ok "the core tests pass under Wine:$(grep -o ' [0-9]* tests from [0-9]* test suites ran' \
    "$work/ctest.log" | head -n 1)"
else
  fail "the core tests under Wine:"
  cat "$work/ctest.log"
fi

# Starts the Windows program under Wine; no window manager runs, so its client area is the X
# window Wine makes for it. What Wine and the program write goes to $work/program.log.
start_windows_program() {
  DISPLAY=$display timeout -s KILL 300 wine "$program" "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
}

# The first windowed start in a new Wine folder sets up Wine's fonts and graphics first: on a busy
# 2-core machine that took longer than 10 s, where a later start shows its window in about 1 s.
first_start_seconds=120

click_at() { # x y, in the window's client area
  DISPLAY=$display xdotool mousemove --sync $((window_x + $1)) $((window_y + $2)) click 1
}

# The message line as OCR reads it: cropped from the screen and enlarged, dark text on light.
message_line() {
  DISPLAY=$display import -window root "$work/shot.png"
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

echo "--- the program under Wine"
start_windows_program
if wait_for_window "$first_start_seconds"; then
  size="$(window_field Width)x$(window_field Height)"
  if [[ $size == 524x660 ]]; then
    ok "client area is 524x660"
  else
    fail "client area is $size, expected 524x660"
  fi
  expect_message "at the start" "welkom bij de koninginnen puzzel"
  expect_question_width first 14 285
  expect_question_width second 38 238

  for square in "1 1" "3 2" "5 3" "2 4" "4 5"; do
    read -r column row <<<"$square"
    click_at $((24 + (column - 1) * 60 + 30)) $((128 + (row - 1) * 60 + 30))
  done
  expect_message "five queens clicked at (1,1) (3,2) (5,3) (2,4) (4,5)" "puzzel opgelost"

  for _ in 1 2 3; do click_at 497 87; done # the up arrow: from 1 queen to 4
  click_at 232 96                          # "program"
  click_at 156 96                          # "start"
  expect_message "a search for four queens" "geen oplossing"
else
  echo "Wine's set-up of its folder said:"
  cat "$work/wineboot.log"
fi
stop "$program_pid"
program_pid=""

# The text in the window "queens puzzle" as OCR reads it, enlarged.
window_text() {
  DISPLAY=$display import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "$(window_field Width)x$(window_field Height)+$(
    window_field "Absolute upper-left X")+$(window_field "Absolute upper-left Y")" +repage \
    -colorspace gray -resize 300% "$work/box.png"
  tesseract "$work/box.png" - --psm 6 2>/dev/null | tr -s '[:space:]' ' '
}

# A windowed program has no console when Explorer starts it (nor when a console does): --help and
# --version then answer in a message box. Wine's start command starts it as Explorer does.
echo "--- --help and --version, started as Explorer starts the program"
for answer in "--help:Usage: queens-puzzle [options]:The help page: site" \
              "--version:queens-puzzle 1.0:queens-puzzle 1.0"; do
  IFS=: read -r option first last <<<"$answer"
  DISPLAY=$display timeout -s KILL 300 wine start /wait /unix "$program" "$option" \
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
finish
