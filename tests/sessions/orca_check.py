"""Plays the program by keys at a person's pace while Orca listens, and checks from Orca's own
record of what it said that every outcome is spoken once, in time, with no role word before it,
and that Orca stays responsive: the window's first words, a queen placed and removed, the cursor
moved by rows, refused moves, a covering, the queens and the free squares asked for with K and
V, "where am I" and flat review after a play, a removal, a covering and a search, Orca's
status-bar command, a mode change, the keys that change nothing on the screen, a target-4 search
and the Tab after it, "start" once the search is exhausted, a search whose covering follows
its start at once, a search interrupted, and the dialog of a page that cannot
be opened, closed with Escape.

Usage: orca_check.py <Orca's speech record> <the program's output>
The record has one utterance a line: the time of the system's monotonic clock, a tab, the words.
Prints one line per check and exits non-zero when any failed."""

import re
import subprocess
import sys
import time

import checks
from checks import check, fail, ok

# The times below are an idle machine's; every wait and bound grows them with the load
# (checks.scaled), and a person's pace stays a person's.
SPOKEN_WITHIN = 1.5  # seconds from a key to what it makes Orca say
GREETED_WITHIN = 4.0  # seconds from the window's appearing to its first words
RESULT_WITHIN = 5.0  # seconds from "start" to a target-4 search's result
ONCE_WITHIN = 1.0  # seconds after a key in which its outcome must not be said again
DIALOG_CLOSED_WITHIN = 0.5  # seconds from Escape on a dialog to Orca's words about the window
PACE = 0.3  # seconds between two keys, a quick typist's pace

GREETING = ("hoeveel koninginnen zijn minimaal nodig om een schaakbord te bestrijken? "
            "welkom bij de koninginnen puzzel, speler")
COVERING = [(1, 1), (3, 2), (5, 3), (2, 4), (4, 5)]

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
    deadline = max(since, time.monotonic()) + checks.scaled(within)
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


def spoken_once(words, since, what):
    """Checks that of what Orca said since the given time, one utterance holds the words, and
    that it starts with them: no role word comes first."""
    time.sleep(max(0.0, since + checks.scaled(ONCE_WITHIN) - time.monotonic()))
    holding = [said for said in said_between(since, time.monotonic()) if words in said]
    check(len(holding) == 1 and holding[0].startswith(words),
          f"{what}: said once, nothing before it ({holding})")


def expect_spoken(words, keys, what, within=SPOKEN_WITHIN, once=True):
    """Presses the keys and checks that Orca says the words in time, and once; answers the key's
    time."""
    moment = press(*keys)
    spoken = heard(words, moment, within)
    bound = checks.scaled(within)
    latency = f"{spoken - moment:.2f} s" if spoken else f"not within {bound:.1f} s"
    check(spoken is not None, f"{what}: Orca says {words!r} ({latency})")
    if spoken is not None and once:
        spoken_once(words, moment, what)
    time.sleep(PACE)
    return moment


def window_origin():
    """Waits for the window to show; answers its client area's place on the screen."""
    found = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^queens puzzle$"],
        check=True, capture_output=True, text=True).stdout.split()[0]
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found], check=True,
                              capture_output=True, text=True).stdout
    values = dict(line.split("=") for line in geometry.split())
    return int(values["X"]), int(values["Y"])


def click_at(origin, *places):
    """Clicks the places of the window's client area one after another, in one command and with
    no pause: the second click reaches the program before it could handle anything else."""
    command = ["xdotool"]
    for x, y in places:
        command += ["mousemove", str(origin[0] + x), str(origin[1] + y), "mousedown", "1",
                    "mouseup", "1"]
    moment = time.monotonic()
    subprocess.run(command, check=True)
    return moment


START_BUTTON = (128 + 28, 80 + 16)
CLEAR_BUTTON = (24 + 40, 80 + 16)


def greeting(appeared):
    """The window's first words, without a key, once Orca has said the window."""
    spoken = heard(GREETING, appeared, GREETED_WITHIN + 2)
    bound = checks.scaled(GREETED_WITHIN)
    check(spoken is not None and spoken - appeared <= bound,
          f"the question, the welcome and the mode are said within {bound:.1f} s of the "
          f"window's appearing, without a key "
          f"({f'{spoken - appeared:.2f} s' if spoken else 'not said'})")
    if spoken is not None:
        spoken_once(GREETING, appeared, "the window's first words")


def enter_board():
    """Tabs from the window's first control to the board; checks that Orca speaks its first
    cell alone, not the cell's whole row."""
    for _ in range(6):
        moment = press("Tab")
        if heard("kolom 1, rij 1", moment, SPOKEN_WITHIN):
            time.sleep(checks.scaled(1.0))
            cells = cells_said(moment, time.monotonic())
            check(len(cells) == 1, f"Tab to the board speaks its first cell alone ({cells})")
            return True
        time.sleep(PACE)
    return check(False, "Tab reaches the board's first cell, \"kolom 1, rij 1\"")


# How Orca names the status bar's role after what it reads there; Orca 48's Dutch leaves the
# role's name untranslated.
STATUS_BAR_ROLE = re.compile(r"\s*\b(statusbalk|status bar)\.?$")


def status_bar_command(expected):
    """Orca's command that reads the window's status bar, Orca+KP_Enter pressed twice: checks that
    it reads what the message line shows now, and no message it showed before."""
    moment = time.monotonic()
    subprocess.run(["xdotool", "keydown", "Insert", "key", "--delay", "60", "KP_Enter",
                    "KP_Enter", "keyup", "Insert"], check=True)
    deadline = moment + checks.scaled(SPOKEN_WITHIN)
    read = []
    while not read and time.monotonic() < deadline:
        time.sleep(0.05)
        read = [STATUS_BAR_ROLE.sub("", words) for words in said_between(moment, deadline)
                if STATUS_BAR_ROLE.search(words)]
    check(read == [expected],
          f"Orca's status-bar command reads the message line as it is now, {expected!r} ({read})")
    time.sleep(PACE)


def where_am_i(expected, what):
    """Orca's "where am I" (KP_Enter): checks that it names the cursor's square as it is now."""
    moment = press("KP_Enter")
    said = heard(expected, moment, SPOKEN_WITHIN)
    squares = cells_said(moment, time.monotonic())
    check(said is not None, f"\"where am I\" {what} says {expected!r} ({squares})")
    time.sleep(PACE)


def flat_review_line(expected, what):
    """Orca's flat review of the line the cursor's square is on (KP_8, that is KP_Up): checks
    that it names each of the squares as it is now; then leaves flat review (KP_Subtract)."""
    moment = press("KP_Up")
    deadline = moment + checks.scaled(SPOKEN_WITHIN)
    line = None
    while line is None and time.monotonic() < deadline:
        time.sleep(0.05)
        lines = [words for words in said_between(moment, deadline) if words.count("kolom") > 1]
        line = lines[0] if lines else None
    wrong = [square for square in expected if line is None or square not in line]
    check(not wrong, f"flat review {what} reads the squares as they are now "
          f"(not as said: {wrong}; read {line!r})")
    time.sleep(PACE)
    leave_flat_review()


def leave_flat_review():
    """Orca 48 enters flat review with its first review key, Orca 43 only with KP_Subtract, which
    toggles it: pressed once more where it started flat review."""
    moment = press("KP_Subtract")
    time.sleep(checks.scaled(1.0))
    toggled = [words for words in said_between(moment, time.monotonic())
               if "flat review" in words.lower()]
    if toggled and not any(ending in toggled[0] for ending in ("Beëindigen", "Leaving")):
        press("KP_Subtract")
        time.sleep(checks.scaled(1.0))


def square_names(row, queens):
    """The names of the row's squares on a covering with the given queens."""
    return [f"kolom {column}, rij {row}, {'koningin' if (column, row) in queens else 'aangevallen'}"
            for column in range(1, 9)]


def play_board():
    expect_spoken("geen koninginnen", ["k"], "K on the empty board")
    expect_spoken("64 vrije velden: het hele bord", ["v"], "V on the empty board")
    expect_spoken("koningin", ["space"], "Space on a free cell places a queen")
    where_am_i("kolom 1, rij 1, koningin", "after a play")
    expect_spoken("vrij", ["space"], "Space on the queen removes it")
    where_am_i("kolom 1, rij 1, vrij", "after a removal")
    expect_spoken("koningin", ["space"], "Space places it again")

    moment = expect_spoken("kolom 1, rij 2, aangevallen", ["Down"], "Down moves to the next row")
    time.sleep(checks.scaled(1.0))
    cells = cells_said(moment, time.monotonic())
    check(len(cells) == 1, f"Down speaks the one cell the cursor moved to ({cells})")
    expect_spoken("kolom 1, rij 1, koningin", ["Up"], "Up comes back to the queen played there")
    expect_spoken("kolom 1, rij 2, aangevallen", ["Down"], "Down goes to the next row again")

    expect_spoken("reeds bezet veld", ["space"], "Space on an attacked cell is refused")
    expect_spoken("reeds bezet veld", ["space"], "a second refusal in a row is spoken again")
    status_bar_command("reeds bezet veld")

    # The rest of the covering: (3,2), (5,3), (2,4) and (4,5). Orca has said the cursor's cell
    # before the key that plays it.
    for keys, square in ((["Right", "Right"], (3, 2)), (["Down", "Right", "Right"], (5, 3)),
                         (["Down", "Left", "Left", "Left"], (2, 4))):
        heard("kolom %d, rij %d" % square, press(*keys), SPOKEN_WITHIN)
        time.sleep(PACE)
        expect_spoken("koningin", ["space"], "Space places a queen of the covering")
    heard("kolom 4, rij 5", press("Down", "Right", "Right"), SPOKEN_WITHIN)
    time.sleep(PACE)
    expect_spoken("koningin, puzzel opgelost", ["space"],
                  "the covering's last queen solves the puzzle")
    where_am_i("kolom 4, rij 5, koningin", "on the covering's last queen")
    flat_review_line(square_names(5, COVERING), "on the covering")
    queens = "; ".join(f"kolom {column}, rij {row}"
                       for column, row in sorted(COVERING, key=lambda square: square[::-1]))
    expect_spoken(f"5 koninginnen: {queens}", ["k"], "K on the covering")
    expect_spoken("geen vrije velden", ["v"], "V on the covering")

    # Taking a queen off empties the message line: the covering's message must be gone from the
    # status bar too.
    expect_spoken("vrij", ["space"], "Space takes the covering's last queen off")
    status_bar_command("")
    expect_spoken("koningin, puzzel opgelost", ["space"], "Space puts it back")


def run_searches(origin):
    press("shift+Tab")
    time.sleep(PACE)
    expect_spoken("klik START voor oplossing", ["space"], "Space on \"program\" chooses the mode")
    expect_spoken("geen zet: in program speelt het programma", ["Tab", "space"],
                  "Space on the board in program mode")
    press("shift+Tab", "shift+Tab", "shift+Tab")
    time.sleep(checks.scaled(1.0))
    expect_spoken("1 is het minimum", ["Down"], "Down on the number 1")
    press("Up", "Up", "Up", "shift+Tab", "shift+Tab")
    time.sleep(checks.scaled(1.0))

    start = press("space")
    result = heard("geen oplossing", start, RESULT_WITHIN)
    check(result is not None,
          f"the target-4 search's result \"geen oplossing\" is spoken within "
          f"{checks.scaled(RESULT_WITHIN):.1f} s "
          f"of \"start\" ({f'{result - start:.2f} s' if result else 'not heard'})")
    if result is not None:
        spoken_once("bezig met zoeken...", start, "the search's start")
        spoken_once("geen oplossing", start, "the search's result")
    expect_spoken("opnieuw", ["Tab"], "the Tab after the search is spoken", once=False)
    expect_spoken("klik eerst OPNIEUW", ["shift+Tab", "space"],
                  "\"start\" after an exhausted search asks for \"opnieuw\"")
    expect_spoken("bord leeggemaakt", ["Tab", "space"], "\"opnieuw\" clears the board")

    # A target-5 search finds its first covering within milliseconds of its start.
    press("Tab", "Up", "shift+Tab", "shift+Tab")
    time.sleep(checks.scaled(1.0))
    start = press("space")
    solved = "puzzel opgelost. Klik START voor meer oplossingen"
    found = heard(solved, start, SPOKEN_WITHIN)
    check(found is not None,
          f"the target-5 search's covering is spoken ({f'{found - start:.2f} s' if found else 'not heard'})")
    if found is not None:
        spoken_once("bezig met zoeken...", start, "the search's start")
        spoken_once(solved, start, "the covering found")
    press("Tab", "Tab", "Tab", "Tab")
    time.sleep(PACE)
    board_reached = press("Tab")
    heard("kolom 1, rij 1", board_reached, SPOKEN_WITHIN)
    time.sleep(PACE)
    moment = expect_spoken("5 koninginnen: kolom ", ["k"], "K on the covering the search shows")
    listed = [words for words in said_between(moment, time.monotonic())
              if words.startswith("5 koninginnen: ")]
    found = {tuple(map(int, square)) for square in
             re.findall(r"kolom (\d), rij (\d)", listed[0] if listed else "")}
    if check(len(found) == 5, f"K lists the search's five queens ({sorted(found)})"):
        press("ctrl+Home")
        time.sleep(checks.scaled(1.0))
        where_am_i(square_names(1, found)[0], "on the covering the search shows")
        flat_review_line(square_names(1, found), "on the covering the search shows")
    expect_spoken("geen vrije velden", ["v"], "V on the covering the search shows")

    press("shift+Tab", "shift+Tab", "shift+Tab", "Up", "Up", "Up")
    time.sleep(PACE)
    expect_spoken("8 is het maximum", ["Up"], "Up on the number 8")
    press("Down", "Down", "Down", "Down")
    time.sleep(PACE)

    # Starts a search with a click on "start" and clicks "opnieuw" while it runs: both clicks go
    # out in one command, so the second reaches the program during the search. Should it come
    # after the search's end all the same, it has cleared the board, and it is tried again.
    for attempt in range(3):
        click_at(origin, CLEAR_BUTTON)
        time.sleep(checks.scaled(1.0))
        moment = click_at(origin, START_BUTTON, CLEAR_BUTTON)
        if heard("zoeken onderbroken", moment, SPOKEN_WITHIN):
            ok(f"a click on \"opnieuw\" during a search: Orca says \"zoeken onderbroken\" "
               f"(attempt {attempt + 1})")
            spoken_once("zoeken onderbroken", moment, "the interrupted search")
            break
        time.sleep(PACE)
    else:
        fail("a click on \"opnieuw\" during a search: Orca says \"zoeken onderbroken\"")


# Orca's echo of a key, which it says before what the key made happen.
KEY_ECHOES = {"escape", "return", "tab", "spatie", "space"}


def close_dialog():
    """Closes the dialog with Escape: Orca says the window the focus comes back to as soon as
    after any other key, and the program is asked after no object that is gone."""
    moment = press("Escape")
    deadline = moment + checks.scaled(SPOKEN_WITHIN)
    said = []
    while not said and time.monotonic() < deadline:
        time.sleep(0.02)
        said = [(spoken, words) for spoken, words in utterances(moment)
                if words.lower() not in KEY_ECHOES]
    latency = said[0][0] - moment if said else None
    bound = checks.scaled(DIALOG_CLOSED_WITHIN)
    check(latency is not None and latency <= bound,
          f"Escape closes the dialog: Orca says {said[0][1] if said else None!r} within "
          f"{bound:.1f} s ({f'{latency:.2f} s' if said else 'nothing'})")
    time.sleep(checks.scaled(1.0))
    with open(program_output, encoding="utf-8", errors="replace") as output:
        lost = [line for line in output if "Could not find accessible" in line]
    check(not lost, f"no object Orca asks after is gone ({len(lost)} lines "
          f"\"Could not find accessible\")")


def main():
    origin = window_origin()
    appeared = time.monotonic()
    subprocess.run(["xdotool", "search", "--sync", "--name", "^queens puzzle$", "windowfocus",
                    "--sync"], check=True, stdout=subprocess.DEVNULL)
    if not check(heard("opnieuw", 0, 20), "Orca speaks the window's focused button, \"opnieuw\""):
        return 1
    greeting(appeared)
    time.sleep(checks.scaled(1.0))
    if enter_board():
        play_board()
        run_searches(origin)
    expect_spoken('De pagina "queens-nl.html" kan niet worden geopend. Het bestand van de pagina '
                  'ontbreekt; installeer het programma opnieuw.', ["F1"],
                  "a help page that cannot be opened, and why")
    close_dialog()
    roles = [words for _, words in utterances(0) if re.search(r"\b(melding|notification)\b", words)]
    check(not roles, f"no announcement is said with a role word ({roles})")
    # Qt gives Orca a tenth of a second to claim each key before the program takes it anyway;
    # Orca 43 in Dutch, cutting short its speech at every key, takes longer on a busy machine.
    # What the player waits for is bounded by the checks of what Orca says after each key.
    with open(program_output, encoding="utf-8", errors="replace") as output:
        errors = [line for line in output if "keyEventError" in line]
    ok(f"keys Orca took longer than a tenth of a second to pass on: {len(errors)}")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
