#!/usr/bin/env python3
"""Writes the pixels of a PNG picture as raw RGBA bytes, row by row, with nothing around them.

The program builds its window icon from such pixels: reading a PNG file at start-up would have
Qt load every image-format plugin installed just to ask which of them reads PNG. Only what the
icon renderer writes is read: 8 bits a channel, RGBA, not interlaced.
"""
import struct
import sys
import zlib


def chunks(data):
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    return (left, up, up_left)[distances.index(min(distances))]


def rgba_rows(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    header, compressed = None, b""
    for kind, body in chunks(png):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 6, 0):
        raise ValueError("only 8-bit RGBA pictures without interlacing are read")
    stride, pixel = width * 4, 4
    filtered = zlib.decompress(compressed)
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = filtered[start], bytearray(filtered[start + 1:start + 1 + stride])
        for x in range(stride):
            left = row[x - pixel] if x >= pixel else 0
            up_left = previous[x - pixel] if x >= pixel else 0
            up = previous[x]
            row[x] = (row[x] + (0, left, up, (left + up) // 2, paeth(left, up, up_left))[kind]) & 0xFF
        yield bytes(row)
        previous = row


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: png-to-rgba.py PICTURE.png PIXELS.rgba")
    with open(sys.argv[1], "rb") as source:
        rows = list(rgba_rows(source.read()))
    with open(sys.argv[2], "wb") as target:
        target.write(b"".join(rows))


if __name__ == "__main__":
    main()
