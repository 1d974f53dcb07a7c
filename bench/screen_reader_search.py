"""Times one target-4 search in the running program, read through AT-SPI: sets program mode and
the number 4 and clears the board, as a screen reader's user could, puts the focus on "start",
presses Space there (xdotool) and polls the message line's name every 2 ms until it reads
"geen oplossing". Prints the seconds from the key to that moment.

Runs with Debian's own python3, for which python3-pyatspi is installed."""

import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "sessions"))
from accessible_tree import descendants, find_window, press  # noqa: E402
from checks import wait_for  # noqa: E402


def control(window, role, name=None):
    return next(node for node in descendants(window)
                if node.getRole() == role and (name is None or node.name == name))


def main():
    window = wait_for(find_window, 20)
    if window is None:
        sys.exit("screen_reader_search.py: no window \"queens puzzle\" in the accessible tree")
    subprocess.run(["xdotool", "search", "--sync", "--name", "^queens puzzle$", "windowfocus",
                    "--sync"], check=True, stdout=subprocess.DEVNULL)
    status = control(window, pyatspi.ROLE_STATUS_BAR)
    program = control(window, pyatspi.ROLE_RADIO_BUTTON, "program")
    if not program.getState().contains(pyatspi.STATE_CHECKED):
        press(program)
    control(window, pyatspi.ROLE_SPIN_BUTTON).queryValue().currentValue = 4
    press(control(window, pyatspi.ROLE_PUSH_BUTTON, "opnieuw"))
    if not wait_for(lambda: status.name == ""):
        sys.exit(f"screen_reader_search.py: the board was not cleared ({status.name!r})")
    start = control(window, pyatspi.ROLE_PUSH_BUTTON, "start")
    start.queryComponent().grabFocus()
    if not wait_for(lambda: start.getState().contains(pyatspi.STATE_FOCUSED)):
        sys.exit("screen_reader_search.py: \"start\" did not take the focus")
    time.sleep(1.0)  # lets a screen reader say where the focus is

    began = time.monotonic()
    subprocess.run(["xdotool", "key", "space"], check=True)
    if not wait_for(lambda: status.name == "geen oplossing", 60, pause=0.002):
        sys.exit(f"screen_reader_search.py: the search did not end ({status.name!r})")
    print(f"{time.monotonic() - began:.3f}")


if __name__ == "__main__":
    main()
