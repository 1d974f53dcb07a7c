"""Follows the program running on Wayland through AT-SPI: its window has the designed client
size, and a five-queen covering pressed square by square through the board's cells ends in
"puzzel opgelost".

Runs with Debian's own python3, for which python3-pyatspi is installed; prints one line per check
and exits non-zero when any failed."""

import sys

import pyatspi

import checks
from accessible_tree import descendants, find_window, press
from checks import check, wait_for


def main():
    window = wait_for(find_window, 20)
    if not check(window is not None, "the window \"queens puzzle\" is in the accessible tree"):
        return 1
    extents = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check((extents.width, extents.height) == (524, 660),
          f"its client area is 524 x 660 ({extents.width} x {extents.height})")

    board = next(node for node in descendants(window) if node.getRole() == pyatspi.ROLE_TABLE)
    status = next(node for node in descendants(window)
                  if node.getRole() == pyatspi.ROLE_STATUS_BAR)
    cells = board.queryTable()
    for column, row in [(1, 1), (3, 2), (5, 3), (2, 4), (4, 5)]:
        cell = cells.getAccessibleAt(row - 1, column - 1)
        press(cell)
        check(wait_for(lambda: cell.name.endswith("koningin")),
              f"pressing square ({column}, {row}) places a queen ({cell.name!r})")
    check(wait_for(lambda: status.name == "puzzel opgelost"),
          f"the message line reads \"puzzel opgelost\" ({status.name!r})")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
