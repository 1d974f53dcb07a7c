"""Plays the program by keys at a person's pace while Orca listens, and checks from Orca's own
record of what it said that every outcome is spoken, in time, and that Orca stays responsive:
a queen placed and removed, the cursor moved by rows, refused moves, a covering, a mode change,
a target-4 search and the Tab after it, "start" once the search is exhausted, and a search
interrupted.

Usage: orca_check.py <Orca's speech record> <the program's output>
The record has one utterance a line: the time of the system's monotonic clock, a tab, the words.
Prints one line per check and exits non-zero when any failed."""

import re
import subprocess
import sys
import time

import checks
from checks import check, fail, ok

SPOKEN_WITHIN = 1.5  # seconds from a key to what it makes Orca say
RESULT_WITHIN = 5.0  # seconds from "start" to a target-4 search's result
PACE = 0.3  # seconds between two keys, a quick typist's pace

speech_record, program_output = sys.argv[1:3]


def utterances(since):
    """What Orca has said from the given time on, as (time, words)."""
    said = []
    with open(speech_record, encoding="utf-8") as record:
        for line in record:
            moment, _, words = line.rstrip("\n").partition("\t")
            if float(moment) >= since:
                said.append((float(moment), words))
    return said


def heard(words, since, within):
    """Waits until Orca says something containing the words, from the given time on, within the
    given seconds of it (or of now, if later); answers the time it did, or None."""
    deadline = max(since, time.monotonic()) + within
    while True:
        for moment, said in utterances(since):
            if words in said:
                return moment if moment <= deadline else None
        if time.monotonic() > deadline:
            return None
        time.sleep(0.02)


def said_between(since, until):
    return [words for moment, words in utterances(since) if moment <= until]


def cells_said(since, until):
    """The board's cells Orca named between the two times."""
    return [words for words in said_between(since, until)
            if re.search(r"kolom \d, rij \d", words)]


def press(*keys):
    """Presses the keys one after another at a person's pace; answers the time of the last."""
    for key in keys[:-1]:
        subprocess.run(["xdotool", "key", key], check=True)
        time.sleep(PACE)
    moment = time.monotonic()
    subprocess.run(["xdotool", "key", keys[-1]], check=True)
    return moment


def expect_spoken(words, keys, what, within=SPOKEN_WITHIN):
    """Presses the keys and checks that Orca says the words in time; answers the key's time."""
    moment = press(*keys)
    spoken = heard(words, moment, within)
    latency = f"{spoken - moment:.2f} s" if spoken else f"not within {within} s"
    check(spoken is not None, f"{what}: Orca says {words!r} ({latency})")
    time.sleep(PACE)
    return moment


def window_origin():
    found = subprocess.run(["xdotool", "search", "--sync", "--name", "^queens puzzle$"],
                           check=True, capture_output=True, text=True).stdout.split()[0]
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found], check=True,
                              capture_output=True, text=True).stdout
    values = dict(line.split("=") for line in geometry.split())
    return int(values["X"]), int(values["Y"])


def enter_board():
    """Tabs from the window's first control to the board; checks that Orca speaks its first
    cell alone, not the cell's whole row."""
    for _ in range(6):
        moment = press("Tab")
        if heard("kolom 1, rij 1", moment, SPOKEN_WITHIN):
            time.sleep(1.0)
            cells = cells_said(moment, time.monotonic())
            check(len(cells) == 1, f"Tab to the board speaks its first cell alone ({cells})")
            return True
        time.sleep(PACE)
    return check(False, "Tab reaches the board's first cell, \"kolom 1, rij 1\"")


def play_board():
    expect_spoken("koningin", ["space"], "Space on a free cell places a queen")
    expect_spoken("vrij", ["space"], "Space on the queen removes it")
    expect_spoken("koningin", ["space"], "Space places it again")

    moment = expect_spoken("kolom 1, rij 2, aangevallen", ["Down"], "Down moves to the next row")
    time.sleep(1.0)
    cells = cells_said(moment, time.monotonic())
    check(len(cells) == 1, f"Down speaks the one cell the cursor moved to ({cells})")

    expect_spoken("reeds bezet veld", ["space"], "Space on an attacked cell is refused")
    expect_spoken("reeds bezet veld", ["space"], "a second refusal in a row is spoken again")

    # The rest of a five-queen covering: (3,2), (5,3), (2,4) and (4,5).
    for keys in (["Right", "Right"], ["Down", "Right", "Right"],
                 ["Down", "Left", "Left", "Left"]):
        press(*keys)
        time.sleep(PACE)
        expect_spoken("koningin", ["space"], "Space places a queen of the covering")
    press("Down", "Right", "Right")
    time.sleep(PACE)
    expect_spoken("puzzel opgelost", ["space"], "the covering's last queen solves the puzzle")


def run_search(origin):
    press("shift+Tab")
    time.sleep(PACE)
    expect_spoken("klik START voor oplossing", ["space"], "Space on \"program\" chooses the mode")
    press("shift+Tab", "shift+Tab", "Up", "Up", "Up", "shift+Tab", "shift+Tab")
    time.sleep(1.0)

    start = press("space")
    result = heard("geen oplossing", start, RESULT_WITHIN)
    check(result is not None,
          f"the target-4 search's result \"geen oplossing\" is spoken within {RESULT_WITHIN} s "
          f"of \"start\" ({f'{result - start:.2f} s' if result else 'not heard'})")
    time.sleep(0.5)
    searching = [words for words in said_between(start, time.monotonic())
                 if "bezig met zoeken" in words]
    check(len(searching) <= 1, f"\"bezig met zoeken...\" is spoken at most once ({searching})")
    expect_spoken("opnieuw", ["Tab"], "the Tab after the search is spoken")
    expect_spoken("klik eerst OPNIEUW", ["shift+Tab", "space"],
                  "\"start\" after an exhausted search asks for \"opnieuw\"")

    # Clears the board, then starts a search and clicks "opnieuw" while it runs. The search takes
    # a few hundredths of a second, less than it takes to start another command after the key,
    # so the key and the click go out in one command, the click right after the key; the search
    # starts on the key's release and handles the click at its first pause. Should the click
    # still come after the end of the search, it has cleared the board, and it is tried again.
    press("Tab", "space")
    time.sleep(PACE)
    clear_x, clear_y = origin[0] + 24 + 40, origin[1] + 80 + 16
    subprocess.run(["xdotool", "mousemove", str(clear_x), str(clear_y)], check=True)
    for attempt in range(3):
        press("shift+Tab")  # from "opnieuw" to "start"
        time.sleep(PACE)
        moment = time.monotonic()
        subprocess.run(["xdotool", "key", "space", "click", "1"], check=True)
        if heard("zoeken onderbroken", moment, SPOKEN_WITHIN):
            ok(f"a click on \"opnieuw\" during a search: Orca says \"zoeken onderbroken\" "
               f"(attempt {attempt + 1})")
            break
        time.sleep(PACE)
    else:
        fail("a click on \"opnieuw\" during a search: Orca says \"zoeken onderbroken\"")


def main():
    origin = window_origin()
    subprocess.run(["xdotool", "search", "--sync", "--name", "^queens puzzle$", "windowfocus",
                    "--sync"], check=True, stdout=subprocess.DEVNULL)
    if not check(heard("opnieuw", 0, 20), "Orca speaks the window's focused button, \"opnieuw\""):
        return 1
    time.sleep(1.0)
    if enter_board():
        play_board()
        run_search(origin)
    with open(program_output, encoding="utf-8", errors="replace") as output:
        errors = [line for line in output if "keyEventError" in line]
    check(not errors, f"no key waited too long for Orca ({len(errors)} keyEventError)")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
