"""A panel along the bottom of the screen, as a desktop's task bar is: a dock window that reserves
its height through _NET_WM_STRUT and _NET_WM_STRUT_PARTIAL, so that the window manager leaves it
out of the work area. Runs until it is ended.

Usage: python3 panel.py <height in pixels>
"""

import signal
import sys

from Xlib import X, Xutil, display


def main():
    height = int(sys.argv[1])
    connection = display.Display()
    screen = connection.screen()
    width, screen_height = screen.width_in_pixels, screen.height_in_pixels
    panel = screen.root.create_window(
        0, screen_height - height, width, height, 0, screen.root_depth,
        X.InputOutput, X.CopyFromParent, background_pixel=screen.black_pixel)

    def atom(name):
        return connection.intern_atom(name)

    panel.change_property(atom("_NET_WM_WINDOW_TYPE"), atom("ATOM"), 32,
                          [atom("_NET_WM_WINDOW_TYPE_DOCK")])
    # left, right, top, bottom; then the start and end of each side's reserved stretch
    panel.change_property(atom("_NET_WM_STRUT"), atom("CARDINAL"), 32, [0, 0, 0, height])
    panel.change_property(atom("_NET_WM_STRUT_PARTIAL"), atom("CARDINAL"), 32,
                          [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1])
    panel.set_wm_name("panel")
    # Placed where it says, not where the window manager would put a new window.
    panel.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.PPosition, x=0,
                              y=screen_height - height)
    panel.map()
    connection.sync()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        connection.next_event()


if __name__ == "__main__":
    main()
