"""Follows the running program through AT-SPI as a screen reader does, and plays it with key
presses alone (xdotool): reads the accessible tree, checks every control's name and role, plays a
five-queen covering reading the board's cells and the message line after every move, runs a
target-4 search reading "geen oplossing", and asks the board about rows and columns off it, as
any program on the accessibility bus can. Listens as well to the events a screen reader speaks
from: the focus coming to the cursor's cell, every change of the message line, and the window's
announcements, which Qt 6.8 and later sends as announcement events and an earlier Qt as
notifications shown; which of the two is read from the running program's Qt. An announcement
must not stay in the window's tree, where a screen reader's review would find it.

Runs with Debian's own python3, for which python3-pyatspi is installed; prints one line per check
and exits non-zero when any failed."""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

import checks
from accessible_tree import descendants, find_window, press as press_action
from checks import check, fail, ok

# What the program tells a screen reader: (event type, role of the source, its name as the event
# left it, detail1, the event's data), in the order it arrives.
events = []


def record(event):
    try:
        events.append((event.type, event.source.getRole(), event.source.name, event.detail1,
                       event.any_data))
    except Exception:  # the source can be gone by the time the event is read
        pass


def announces_by_event(window):
    """Whether the program's Qt, 6.8 or later, sends announcement events."""
    version = window.getApplication().toolkitVersion
    return tuple(int(part) for part in version.split(".")[:2]) >= (6, 8)


def pump_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(condition, seconds=10.0):
    return checks.wait_for(condition, seconds, between=pump_events)


def press(*keys):
    subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)


def has_state(node, state):
    return node.getState().contains(state)


def control(window, role, name):
    for node in descendants(window):
        if node.getRole() == role and node.name == name:
            return node
    return None


def focused(window):
    """The deepest object that has the keyboard focus."""
    found = None
    for node in descendants(window):
        if has_state(node, pyatspi.STATE_FOCUSED):
            found = node
    return found


# The board by the rules, to compare the cells with: queens and the squares they attack.
def attacked(queens, column, row):
    return any(
        (c, r) != (column, row)
        and (c == column or r == row or c - r == column - row or c + r == column + row)
        for c, r in queens
    )


def expected_cell(queens, column, row):
    if (column, row) in queens:
        state = "koningin"
    elif attacked(queens, column, row):
        state = "aangevallen"
    else:
        state = "vrij"
    return f"kolom {column}, rij {row}, {state}"


def cell_names(table):
    cells = table.queryTable()
    return {
        (column, row): cells.getAccessibleAt(row - 1, column - 1).name
        for row in range(1, 9)
        for column in range(1, 9)
    }


def board_follows(table, queens):
    names = cell_names(table)
    return all(names[square] == expected_cell(queens, *square) for square in names)


def check_tree(window):
    expected = [
        (pyatspi.ROLE_PUSH_BUTTON, "push button", "start"),
        (pyatspi.ROLE_PUSH_BUTTON, "push button", "opnieuw"),
        (pyatspi.ROLE_SPIN_BUTTON, "spin button", "aantal koninginnen"),
        (pyatspi.ROLE_RADIO_BUTTON, "radio button", "speler"),
        (pyatspi.ROLE_RADIO_BUTTON, "radio button", "program"),
        (pyatspi.ROLE_TABLE, "table", "speelbord"),
        (pyatspi.ROLE_PUSH_BUTTON, "push button", "help"),
        (pyatspi.ROLE_PUSH_BUTTON, "push button", "naar website"),
        (pyatspi.ROLE_STATUS_BAR, "status bar", "welkom bij de koninginnen puzzel"),
    ]
    check(window.getRole() == pyatspi.ROLE_FRAME, "the window is a frame named \"queens puzzle\"")
    for role, role_name, name in expected:
        check(control(window, role, name) is not None, f"{role_name} \"{name}\"")

    speler = control(window, pyatspi.ROLE_RADIO_BUTTON, "speler")
    program = control(window, pyatspi.ROLE_RADIO_BUTTON, "program")
    check(has_state(speler, pyatspi.STATE_CHECKED) and not has_state(program, pyatspi.STATE_CHECKED),
          "\"speler\" is the checked radio button")
    # A screen reader gives a radio button's place in its group by its index in its parent.
    holder = speler.parent
    indices = {button.name: button.getIndexInParent() for button in (program, speler)}
    check(indices["program"] < indices["speler"]
          and all(holder.getChildAtIndex(index).name == name for name, index in indices.items()),
          f"\"program\", left on the screen, comes before \"speler\" in their parent ({indices})")

    for name, description in [("naar website", "opent de website van de puzzel in de browser"),
                              ("help", "opent de help bij de puzzel in de browser")]:
        picture = control(window, pyatspi.ROLE_PUSH_BUTTON, name)
        check(picture.description == description,
              f"\"{name}\" is described as {description!r} ({picture.description!r})")

    spin = control(window, pyatspi.ROLE_SPIN_BUTTON, "aantal koninginnen").queryValue()
    check((spin.currentValue, spin.minimumValue, spin.maximumValue) == (1, 1, 8),
          f"the spin box's value is 1 of 1 to 8 ({spin.currentValue} of "
          f"{spin.minimumValue} to {spin.maximumValue})")

    board = control(window, pyatspi.ROLE_TABLE, "speelbord")
    table = board.queryTable()
    check((table.nRows, table.nColumns, board.childCount) == (8, 8, 64),
          f"the board is a table of 8 x 8 cells ({table.nRows} x {table.nColumns}, "
          f"{board.childCount} children)")
    check(all(board.getChildAtIndex(i).getRole() == pyatspi.ROLE_PUSH_BUTTON for i in range(64)),
          "every child of the board is a push button (a table cell's row would be read whole)")
    check(board_follows(board, set()), "every cell is named \"kolom C, rij R, vrij\"")

    unnamed = [
        node.getRoleName()
        for node in descendants(window)
        if has_state(node, pyatspi.STATE_SHOWING) and not node.name
    ]
    check(not unnamed, f"every shown object has a name (unnamed: {unnamed})")
    return board


def focus_name(window):
    """The name of the control with the focus; for a cell of the board, the board's."""
    node = focused(window)
    if node is not None and node.parent and node.parent.getRole() == pyatspi.ROLE_TABLE:
        node = node.parent
    return node.name if node is not None else None


def tab(window):
    before = focus_name(window)
    press("Tab")
    wait_for(lambda: focus_name(window) != before, 5)
    return focus_name(window)


def check_tab_order(window):
    """Tabs once round the window and checks the order the focus takes."""
    order = ["opnieuw", "aantal koninginnen", "speler", "program", "speelbord",
             "help", "naar website"]  # "start" is disabled in player mode
    seen = [tab(window) for _ in range(len(order))]
    start = seen.index("opnieuw") if "opnieuw" in seen else 0
    check(seen[start:] + seen[:start] == order, f"Tab visits {order} in turn (saw {seen})")


def focus_events_gained():
    return [(role, name) for kind, role, name, gained, _ in events
            if kind == "object:state-changed:focused" and gained]


announced_by_event = False


def announcements():
    """What the program announced, each from a notification of its own: with Qt 6.8 and later
    as announcement events, before as notifications shown."""
    if announced_by_event:
        return [data for kind, role, _, _, data in events
                if kind == "object:announcement" and role == pyatspi.ROLE_NOTIFICATION]
    return [name for kind, role, name, shown, _ in events
            if kind == "object:state-changed:showing" and role == pyatspi.ROLE_NOTIFICATION
            and shown]


def status_changes():
    return [name for kind, role, name, _, _ in events
            if kind == "object:property-change:accessible-name"
            and role == pyatspi.ROLE_STATUS_BAR]


def check_announcements_left_no_trace(window, status):
    """After the announcements, the window's tree holds none of them: the status bar has no
    children and no notification is left anywhere."""
    left = [node.name for node in descendants(window)
            if node.getRole() == pyatspi.ROLE_NOTIFICATION]
    check(status.childCount == 0 and not left,
          f"the announcements left nothing in the window's tree ({status.childCount} children "
          f"of the status bar, notifications {left})")


def move_cursor(window, board, cursor, square):
    column, row = cursor
    keys = []
    keys += ["Right"] * max(0, square[0] - column) + ["Left"] * max(0, column - square[0])
    keys += ["Down"] * max(0, square[1] - row) + ["Up"] * max(0, row - square[1])
    if keys:
        press(*keys)
    cell = board.queryTable().getAccessibleAt(square[1] - 1, square[0] - 1)
    wait_for(lambda: has_state(cell, pyatspi.STATE_FOCUSED)
             and focus_events_gained()[-1:] == [(pyatspi.ROLE_PUSH_BUTTON, cell.name)], 5)
    return cell


def play_covering(window, board):
    status = next(node for node in descendants(window)
                  if node.getRole() == pyatspi.ROLE_STATUS_BAR)
    covering = [(1, 1), (3, 2), (5, 3), (2, 4), (4, 5)]
    # Tab round to the board: its cursor starts on the first square.
    for _ in range(8):
        if tab(window) == "speelbord":
            break
    cell = focused(window)
    check(cell is not None and cell.name == "kolom 1, rij 1, vrij",
          f"Tab brings the focus to the board's first cell ({cell.name if cell else None!r})")

    cursor = (1, 1)
    queens = []
    moves = covering[:2] + [(2, 1)] + covering[2:]  # (2,1) is attacked: a refused move
    for square in moves:
        cell = move_cursor(window, board, cursor, square)
        cursor = square
        check(has_state(cell, pyatspi.STATE_FOCUSED)
              and focus_events_gained()[-1:] == [(pyatspi.ROLE_PUSH_BUTTON, cell.name)],
              f"the cursor's cell {square} is the focused cell, and the last to gain the focus "
              f"({cell.name!r})")
        refused = attacked(queens, *square)
        announced = len(status_changes())
        spoken = len(announcements())
        before = status.name
        press("space")
        if not refused:
            queens.append(square)
        if refused:
            message = "reeds bezet veld"
        elif len(queens) == len(covering):
            message = "puzzel opgelost"
        else:
            message = ""
        follows = wait_for(lambda: board_follows(board, set(queens)) and status.name == message)
        check(follows, f"after Space on {square}: every cell follows the board and the message "
              f"line reads {message!r} ({status.name!r}, cell {cell.name!r})")
        expected = [message] if message != before else []
        wait_for(lambda: status_changes()[announced:] == expected, 2)
        check(status_changes()[announced:] == expected,
              f"the message line's changes are announced: {expected} "
              f"({status_changes()[announced:]})")
        said = [message] if refused else [", ".join(filter(None, ["koningin", message]))]
        wait_for(lambda: announcements()[spoken:] == said, 2)
        check(announcements()[spoken:] == said,
              f"one announcement says what Space did: {said} ({announcements()[spoken:]})")
    return status


def check_cell_action(board):
    """A screen reader's press on a cell plays it as a click does."""
    cell = board.queryTable().getAccessibleAt(7, 7)
    action = cell.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    check("Press" in names, f"a cell offers the press action ({names})")
    for state in ("koningin", "vrij"):
        press_action(cell)
        check(wait_for(lambda: cell.name == f"kolom 8, rij 8, {state}"),
              f"pressing it plays the square: {cell.name!r}")


def run_search(window, board, status):
    # From the board, Shift+Tab reaches "program", then "speler", the number box and "start".
    press("shift+Tab", "space")
    check(wait_for(lambda: status.name == "klik START voor oplossing"),
          f"Space on \"program\" switches mode ({status.name!r})")
    program = control(window, pyatspi.ROLE_RADIO_BUTTON, "program")
    check(has_state(program, pyatspi.STATE_CHECKED), "\"program\" is now the checked radio button")

    press("shift+Tab", "shift+Tab", "Up", "Up", "Up")
    spin = control(window, pyatspi.ROLE_SPIN_BUTTON, "aantal koninginnen")
    check(wait_for(lambda: spin.queryValue().currentValue == 4),
          f"Up three times sets the number to 4 ({spin.queryValue().currentValue})")

    press("shift+Tab", "shift+Tab")
    check(wait_for(lambda: focus_name(window) == "start", 5),
          f"Shift+Tab reaches \"start\" ({focus_name(window)!r})")
    changed = len(status_changes())
    announced = len(announcements())
    press("space")
    check(wait_for(lambda: status.name == "geen oplossing", 30),
          f"the target-4 search ends with \"geen oplossing\" ({status.name!r})")
    # The run is over before the message line's changes are read: only the announcements keep
    # their words.
    wait_for(lambda: len(status_changes()) - changed == 2, 2)
    check(len(status_changes()) - changed == 2,
          f"the message line tells of two changes ({status_changes()[changed:]})")
    expected = ["bezig met zoeken...", "geen oplossing"]
    wait_for(lambda: announcements()[announced:] == expected, 2)
    check(announcements()[announced:] == expected,
          f"the run is announced once as it starts and once as it ends "
          f"({announcements()[announced:]})")
    check(wait_for(lambda: board_follows(board, set())), "every cell is free again")


def check_questions_off_the_board(board):
    """Any program on the accessibility bus can ask the board's table about rows, columns and
    cells off the board: each question is answered with nothing (or refused), and the program
    goes on answering."""
    table = board.queryTable()
    questions = [
        ("getRowDescription(2147483647)", lambda: table.getRowDescription(2147483647), ""),
        ("getRowDescription(8)", lambda: table.getRowDescription(8), ""),
        ("getColumnDescription(-1)", lambda: table.getColumnDescription(-1), ""),
        ("getRowExtentAt(8, 0)", lambda: table.getRowExtentAt(8, 0), 0),
        ("getColumnExtentAt(-1, 3)", lambda: table.getColumnExtentAt(-1, 3), 0),
        ("isSelected(8, 8)", lambda: table.isSelected(8, 8), False),
        ("getAccessibleAt(0, 8)", lambda: table.getAccessibleAt(0, 8), None),
    ]
    for asked, question, nothing in questions:
        try:
            answer = question()
        except Exception as refusal:  # a refusal is an answer with nothing too
            answer = nothing
            asked += f" (refused: {str(refusal).splitlines()[0]})"
        check(answer == nothing, f"{asked} answers {nothing!r} ({answer!r})")
    check(wait_for(lambda: board.name == "speelbord" and table.getRowDescription(7) == "rij 8", 5),
          "the program still answers after them")


def main():
    window = wait_for(find_window, 20)
    if window is None:
        fail("the program's window \"queens puzzle\" is not in the accessible tree")
        return 1
    ok("the program's window is in the accessible tree")
    global announced_by_event
    announced_by_event = announces_by_event(window)
    ok(f"the program's Qt {window.getApplication().toolkitVersion} sends its announcements as "
       f"{'announcement events' if announced_by_event else 'notifications shown'}")
    pyatspi.Registry.registerEventListener(record, "object:state-changed:focused",
                                           "object:state-changed:showing",
                                           "object:property-change:accessible-name",
                                           "object:announcement")
    board = check_tree(window)
    check_cell_action(board)
    subprocess.run(["xdotool", "search", "--sync", "--name", "^queens puzzle$", "windowfocus",
                    "--sync"], check=True, stdout=subprocess.DEVNULL)
    # The window's first words come a while after it is active; the checks that follow count
    # the announcements of each key. The presses on a cell above have emptied the message line,
    # which the words leave out then.
    greeting = "hoeveel koninginnen zijn minimaal nodig om een schaakbord te bestrijken? speler"
    check(wait_for(lambda: greeting in announcements(), 10)
          and announcements().count(greeting) == 1,
          f"the question, the message line and the mode are announced once the window is "
          f"active ({announcements()})")
    check_tab_order(window)
    status = play_covering(window, board)
    run_search(window, board, status)
    check_announcements_left_no_trace(window, status)
    check_questions_off_the_board(board)
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
