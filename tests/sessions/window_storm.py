"""A storm of what other programs may do to a window where no window manager stands between:
resizes, moves, and unmaps each followed at once by a map and a resize, sent in bursts faster
than the window can follow them. Ends with the window given back its place and size.

Usage: python3 window_storm.py <window id> <x> <y> <width> <height> [bursts]
"""

import random
import sys
import time

from Xlib import display


def main():
    window_id = int(sys.argv[1], 0)
    x, y, width, height = (int(value) for value in sys.argv[2:6])
    bursts = int(sys.argv[6]) if len(sys.argv) > 6 else 150
    connection = display.Display()
    window = connection.create_resource_object("window", window_id)
    # The same storm every run.
    chance = random.Random(29)
    for _ in range(bursts):
        for _ in range(10):
            what = chance.random()
            if what < 0.4:
                window.configure(width=chance.randint(100, 1000),
                                 height=chance.randint(100, 1200))
            elif what < 0.7:
                window.configure(x=chance.randint(0, 600), y=chance.randint(0, 300))
            else:
                window.unmap()
                window.map()
                # The resize lands while the window is drawn again, at one moment or another.
                connection.flush()
                time.sleep(chance.uniform(0, 0.01))
                window.configure(height=chance.randint(700, 1200))
        connection.flush()
        time.sleep(chance.uniform(0, 0.02))
    window.configure(x=x, y=y, width=width, height=height)
    connection.sync()


if __name__ == "__main__":
    main()
