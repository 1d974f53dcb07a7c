#!/usr/bin/env bash
# Measures the program's launch in a private X server, as a user starts it, side by side with a
# bare Qt window of the same size and place (bench/baseline/BareWindow.cpp): the time from
# starting a program to the moment its board (the bare window's box) shows on the screen, and
# its peak memory (up to half a second after that moment). The two are launched in turns; the
# script prints every launch, the medians, and the program's against the bare window's.
#
# Usage: bench/startup.sh [program] [rounds] [bare window]
#   program      the built program (default: build/queens-puzzle of this work tree)
#   rounds       how many launches of each to time (default: 18)
#   bare window  the built baseline (default: build/bench/queens-bare-window)
#
# The screen is watched by one resident process that reads a single pixel of the screen every
# 5 ms, so a launch is seen at most one poll interval plus one read after it is painted; the
# read's own cost is printed with the results. Starting a screen-grabbing program per poll
# would cost far more than the launch itself.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/requirements.sh
source "$repo/bench/requirements.sh"
program=$(built_program "${1:-$repo/build/queens-puzzle}" "$linux_build")
runs=${2:-18}
bare=$(built_program "${3:-$repo/build/bench/queens-bare-window}" "$linux_build")
require_tools xvfb-run python3

exec xvfb-run -a -s "-screen 0 1600x900x24" python3 - "$program" "$runs" "$bare" <<'PYTHON'
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from x11_screen import Screen

program, runs, bare = sys.argv[1], int(sys.argv[2]), sys.argv[3]

# Without a window manager the window stands where it places itself on a screen it fits on,
# and its client area starts there. The probe pixel lies inside square (1,1) of the board,
# which is light orange once the board is painted; nothing else on the screen has that colour.
window_origin = (914, 120)
probe_offset = (54, 138)
light_orange = 0xFFC080
poll_interval = 0.005
launch_timeout = 10.0
settle_time = 0.5
gnu_time = "/usr/bin/time"

screen = Screen("startup.sh")
probe = (window_origin[0] + probe_offset[0], window_origin[1] + probe_offset[1])
read_costs = []


def probe_colour():
    started = time.monotonic()
    colour = screen.pixel(*probe)
    read_costs.append(time.monotonic() - started)
    return colour


def wait_for(condition, what):
    deadline = time.monotonic() + launch_timeout
    while not condition():
        if time.monotonic() > deadline:
            subprocess.run(["xwininfo", "-root", "-tree"], check=False)
            sys.exit(f"startup.sh: {what} did not happen within {launch_timeout:.0f} s")
        time.sleep(poll_interval)


def peak_of_running(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return None


def launch_once(program):
    """Answers the time to the first painted board in seconds and the peak memory in kB."""
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    with tempfile.NamedTemporaryFile(mode="r") as memory_report:
        measured_by_time = os.access(gnu_time, os.X_OK)
        command = [program]
        if measured_by_time:
            command = [gnu_time, "-f", "%M", "-o", memory_report.name, program]
        started = time.monotonic()
        launcher = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        wait_for(lambda: probe_colour() == light_orange, "the first paint")
        first_paint = time.monotonic() - started

        time.sleep(settle_time)
        if measured_by_time:
            with open(f"/proc/{launcher.pid}/task/{launcher.pid}/children") as children:
                program_pid = int(children.read().split()[0])
        else:
            program_pid = launcher.pid
        peak = None if measured_by_time else peak_of_running(program_pid)
        os.kill(program_pid, signal.SIGTERM)
        launcher.wait()
        if measured_by_time:
            # GNU time adds a line about the signal before its own report.
            peak = int(memory_report.read().split()[-1])
    wait_for(lambda: probe_colour() != light_orange, "the window's closing")
    return first_paint, peak


if probe_colour() == light_orange:
    sys.exit("startup.sh: the probe pixel is light orange before any launch")

results = {program: [], bare: []}
for run in range(1, runs + 1):
    for launched in (bare, program):
        first_paint, peak = launch_once(launched)
        results[launched].append((first_paint * 1000, peak / 1024))
        print(f"run {run:2}: {os.path.basename(launched):18} first paint after "
              f"{first_paint * 1000:6.1f} ms, peak memory {peak / 1024:5.1f} MiB", flush=True)


def medians(launches):
    return (statistics.median(paint for paint, _ in launches),
            statistics.median(peak for _, peak in launches))


print()
for launched in (bare, program):
    paint, peak = medians(results[launched])
    print(f"{os.path.basename(launched):18} median first paint {paint:6.1f} ms, "
          f"median peak memory {peak:5.1f} MiB")
program_paint, program_peak = medians(results[program])
bare_paint, bare_peak = medians(results[bare])
print(f"program against the bare window: first paint {program_paint / bare_paint:.2f} x, "
      f"peak memory {program_peak - bare_peak:+.1f} MiB")
print(f"({runs} launches of each in turns; the screen polled every {poll_interval * 1000:.0f} ms, "
      f"one read takes {statistics.median(read_costs) * 1000:.2f} ms; peak memory is the maximum "
      f"resident set, by {'GNU time' if os.access(gnu_time, os.X_OK) else 'VmHWM'})")
PYTHON
