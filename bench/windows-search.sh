#!/usr/bin/env bash
# Times a search for four queens (no covering exists: the whole search runs) in the Windows build
# under Wine beside the Linux build, in one private X server, as a player clicks it: from the
# click on "start" to the moment the message line shows the search's outcome, "geen oplossing".
# The two programs are started in turns; the script prints every run, the medians and their
# ratio.
#
# Usage: bench/windows-search.sh [rounds] [linux program] [windows program]
#   rounds           searches of each to time (default: 5)
#   linux program    default: build/queens-puzzle of this work tree
#   windows program  default: build-windows/queens-puzzle.exe (scripts/build-windows.sh)
#
# The message line is read by one resident process every 2 ms; the search has ended at the first
# read that shows its outcome, "geen oplossing". Each new picture of the line is read by OCR
# (tesseract) beside the reads, which go on meanwhile, so that a round ends on the words the
# search ends with, and at the moment they showed; the line shows nothing new between "bezig met
# zoeken..." and the outcome, however long the search takes.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
# shellcheck source=bench/requirements.sh
source "$repo/bench/requirements.sh"
linux=$(built_program "${2:-$repo/build/queens-puzzle}" "$linux_build")
windows=$(built_program "${3:-$repo/build-windows/queens-puzzle.exe}" "bash scripts/build-windows.sh")
require_tools xvfb-run xdotool wine python3 convert tesseract

prefix=$(mktemp -d)
scratch=$(mktemp -d) # the pictures of the message line that OCR reads
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; rm -rf "$prefix" "$scratch"' EXIT
# winemenubuilder off: Wine makes no menu entries or file types in the user's own desktop.
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

xvfb-run -a -s "-screen 0 1600x900x24" bash -c '
    wineboot --init >/dev/null 2>&1
    wine reg add "HKCU\\Software\\Wine\\Fonts\\Replacements" /v Arial /t REG_SZ \
        /d "Liberation Sans" /f >/dev/null 2>&1
    exec python3 - "$@"' bash "$rounds" "$linux" "$windows" "$scratch" <<'PYTHON'
import concurrent.futures
import ctypes
import os
import re
import statistics
import subprocess
import sys
import time

from x11_screen import Screen

rounds, linux, windows, work = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
poll_interval = 0.002
settle_time = 1.0
outcome = "geen oplossing"
round_limit = 120  # seconds: a search that has not ended by then has gone wrong

xtest = ctypes.CDLL("libXtst.so.6")
xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
screen = Screen("windows-search.sh")


def window_origin():
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        found = subprocess.run(["xwininfo", "-name", "queens puzzle"], capture_output=True,
                               text=True).stdout
        if "IsViewable" in found:
            x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", found).group(1))
            y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", found).group(1))
            return x, y
        time.sleep(0.1)
    sys.exit("windows-search.sh: no window \"queens puzzle\" within 60 s")


def click(origin, x, y):
    subprocess.run(["xdotool", "mousemove", "--sync", str(origin[0] + x), str(origin[1] + y),
                    "click", "1"], check=True)


reader = concurrent.futures.ThreadPoolExecutor(max_workers=1)
words_of = {}  # the words read in each picture of the message line, by its checksum


def read_words(picture):
    """The words OCR reads in a picture of the message line, enlarged, dark on light."""
    ppm, png = os.path.join(work, "line.ppm"), os.path.join(work, "line.png")
    with open(ppm, "wb") as file:
        file.write(picture.ppm())
    subprocess.run(["convert", ppm, "-colorspace", "gray", "-resize", "400%", png], check=True)
    words = subprocess.run(["tesseract", png, "-", "--psm", "7"], capture_output=True,
                           text=True).stdout
    return " ".join(words.split())


def search_once(command):
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        origin = window_origin()
        time.sleep(settle_time)  # the first paint, and Wine's own start, are not timed
        for _ in range(3):
            click(origin, 497, 87)  # the up arrow: from 1 queen to 4
        click(origin, 232, 96)  # "program"
        time.sleep(0.3)
        line = (origin[0] + 24, origin[1] + 622, 480, 22)
        before = screen.checksum(*line)
        # "start" is clicked from here, so that the time runs from the click itself.
        subprocess.run(["xdotool", "mousemove", "--sync", str(origin[0] + 156),
                        str(origin[1] + 96)], check=True)
        clicked = time.monotonic()
        for pressed in (True, False):
            xtest.XTestFakeButtonEvent(screen.display, 1, pressed, 0)
        screen.flush()
        shown = before
        pictures = []  # when each new picture of the line showed, and its checksum
        while True:
            picture = screen.picture(*line)
            now = time.monotonic()
            if picture.checksum != shown:
                shown = picture.checksum
                pictures.append((now, shown))
                if shown not in words_of:
                    words_of[shown] = reader.submit(read_words, picture)
            for moment, checksum in pictures:
                read = words_of[checksum]
                if read.done() and read.result() == outcome:
                    return moment - clicked
            if now - clicked > round_limit:
                said = [words_of[checksum].result() for _, checksum in pictures]
                sys.exit(f"windows-search.sh: the message line did not say \"{outcome}\" within "
                         f"{round_limit} s of \"start\"; it said {said or 'nothing new'}")
            time.sleep(poll_interval)
    finally:
        program.kill()
        program.wait()
        if command[0] == "wine":
            subprocess.run(["wineserver", "-w"], check=False)


results = {"linux": [], "windows under wine": []}
for round_number in range(1, rounds + 1):
    for name, command in (("linux", [linux]), ("windows under wine", ["wine", windows])):
        seconds = search_once(command)
        results[name].append(seconds)
        print(f"round {round_number}: {name:18} search {seconds * 1000:7.1f} ms", flush=True)

reader.shutdown()
print()
medians = {name: statistics.median(times) for name, times in results.items()}
for name, median in medians.items():
    print(f"{name:18} median search {median * 1000:7.1f} ms")
print(f"ratio {medians['windows under wine'] / medians['linux']:.1f} "
      f"(from the click on \"start\" to \"{outcome}\" on the message line; {rounds} searches of "
      f"each in turns, the line read every {poll_interval * 1000:.0f} ms)")
PYTHON
