"""The program's window as AT-SPI shows it, for the scripts that follow the running program the
way a screen reader does. Runs with Debian's own python3, for which python3-pyatspi is
installed."""

import pyatspi


def descendants(node):
    """Every object below the node, depth first."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield child
            yield from descendants(child)


def find_window():
    """The program's window "queens puzzle", or None while there is none."""
    for application in pyatspi.Registry.getDesktop(0):
        for window in application or []:
            if window is not None and window.name == "queens puzzle":
                return window
    return None


def press(node):
    """Does the node's press action, as a screen reader's user does."""
    action = node.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    action.doAction(names.index("Press"))
