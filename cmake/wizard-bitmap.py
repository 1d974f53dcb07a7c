#!/usr/bin/env python3
"""Writes the picture the Windows installer shows beside its welcome and finish pages: the
program's icon on white, near the top of the 164 x 314 pixels NSIS gives it, as the 24-bit BMP
file NSIS takes. The icon is read as png-to-rgba.py reads it (8-bit RGBA).
"""
import importlib.util
import os
import struct
import sys

WIDTH, HEIGHT, TOP = 164, 314, 40


def png_reader():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "png-to-rgba.py")
    module_source = importlib.util.spec_from_file_location("png_to_rgba", path)
    module = importlib.util.module_from_spec(module_source)
    module_source.loader.exec_module(module)
    return module.rgba_rows


def bitmap(icon_rows):
    size = len(icon_rows)
    left = (WIDTH - size) // 2
    rows = [bytearray(b"\xff" * 3 * WIDTH) for _ in range(HEIGHT)]
    for y, icon_row in enumerate(icon_rows):
        row = rows[TOP + y]
        for x in range(size):
            red, green, blue, alpha = icon_row[4 * x:4 * x + 4]
            # Over white, and in the file's order: blue, green, red.
            row[3 * (left + x):3 * (left + x) + 3] = bytes(
                (channel * alpha + 255 * (255 - alpha) + 127) // 255
                for channel in (blue, green, red))
    # Each row is padded to whole 4 bytes; the file holds the bottom row first.
    padding = b"\0" * (-3 * WIDTH % 4)
    pixels = b"".join(bytes(row) + padding for row in reversed(rows))
    header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835,
                         0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0,
                               14 + len(header)) + header + pixels


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: wizard-bitmap.py ICON.png BITMAP.bmp")
    with open(sys.argv[1], "rb") as source:
        icon_rows = list(png_reader()(source.read()))
    if len(icon_rows) > WIDTH or len(icon_rows) > HEIGHT - TOP:
        sys.exit(f"wizard-bitmap.py: an icon of {len(icon_rows)} pixels does not fit")
    with open(sys.argv[2], "wb") as target:
        target.write(bitmap(icon_rows))


if __name__ == "__main__":
    main()
