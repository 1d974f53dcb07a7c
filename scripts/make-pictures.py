#!/usr/bin/env python3
"""Draw the pictures and the icon of queens puzzle and write them as files.

    python3 scripts/make-pictures.py        (run from the repository root)

writes resources/queen.png (50 x 50), resources/logo.png (79 x 19) and
resources/help.png (65 x 40), all 24-bit RGB without palette or alpha, and
the program's icon in the folder layout of the hicolor icon theme:
resources/icons/hicolor/<n>x<n>/apps/queens-puzzle.png for every size in
ICON_SIZES (32-bit RGBA, transparent ground) and
resources/icons/hicolor/scalable/apps/queens-puzzle.svg.

Only the Python standard library is used. Every picture is a list of
layers (a shape plus a colour); each pixel is sampled 8 x 8 times, every
sample takes the colour of the topmost layer that contains it, and the
pixel gets the average of its samples (on a transparent ground, the
average of the covered samples, and the covered share as its opacity).
The output is the same, byte for byte, on every run.

The queen is drawn pure black on pure white: the program treats every
pixel that is not pure black as transparent, so the silhouette is solid
and the anti-aliased edge pixels are grey, never black.
"""

import math
import os
import struct
import sys
import zlib

SAMPLES = 8  # samples per pixel along each axis

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


# --------------------------------------------------------------------------
# Shapes: objects with a bounding box and a contains(x, y) test. Coordinates
# are continuous; pixel (i, j) covers the square [i, i+1) x [j, j+1).
# The shapes the icon is made of also have grown(d), the shape with a margin
# of d around it, and svg(colour), the same shape as SVG elements.
# --------------------------------------------------------------------------

class Shape:
    def __init__(self, box):
        self.box = box  # (x0, y0, x1, y1)

    def contains(self, x, y):
        raise NotImplementedError

    def __or__(self, other):
        return Union(self, other)

    def __sub__(self, other):
        return Difference(self, other)

    def __and__(self, other):
        return Intersection(self, other)

    def in_box(self, x, y):
        x0, y0, x1, y1 = self.box
        return x0 <= x <= x1 and y0 <= y <= y1


def svg_number(value):
    return f"{value:.3f}".rstrip("0").rstrip(".")


def distance_to_segment(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


class Polygon(Shape):
    """A simple polygon, tested with the even-odd rule, and every point no
    farther than margin from its outline."""

    def __init__(self, points, margin=0.0):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        super().__init__((min(xs) - margin, min(ys) - margin,
                          max(xs) + margin, max(ys) + margin))
        self.points = list(points)
        self.margin = margin

    def contains(self, x, y):
        if not self.in_box(x, y):
            return False
        inside = False
        pts = self.points
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y):
                if x < xi + (y - yi) * (xj - xi) / (yj - yi):
                    inside = not inside
            j = i
        if inside or self.margin <= 0.0:
            return inside
        return any(distance_to_segment(x, y, pts[i - 1], pts[i]) <= self.margin
                   for i in range(len(pts)))

    def grown(self, d):
        return Polygon(self.points, self.margin + d)

    def svg(self, colour):
        points = " ".join(f"{svg_number(x)},{svg_number(y)}"
                          for x, y in self.points)
        element = f'<polygon points="{points}" fill="{colour}"'
        if self.margin > 0.0:
            # a round-joined stroke covers exactly the margin around the outline
            element += (f' stroke="{colour}" stroke-linejoin="round"'
                        f' stroke-width="{svg_number(2 * self.margin)}"')
        return element + "/>"


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry=None):
        ry = rx if ry is None else ry
        super().__init__((cx - rx, cy - ry, cx + rx, cy + ry))
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry

    def contains(self, x, y):
        dx = (x - self.cx) / self.rx
        dy = (y - self.cy) / self.ry
        return dx * dx + dy * dy <= 1.0

    def grown(self, d):
        """Both radii grown by d: exact for a circle, close enough for the
        queen's flat ellipses, which lie mostly inside other parts."""
        return Ellipse(self.cx, self.cy, self.rx + d, self.ry + d)

    def svg(self, colour):
        return (f'<ellipse cx="{svg_number(self.cx)}" cy="{svg_number(self.cy)}"'
                f' rx="{svg_number(self.rx)}" ry="{svg_number(self.ry)}"'
                f' fill="{colour}"/>')


def Circle(cx, cy, r):
    return Ellipse(cx, cy, r, r)


class RoundRect(Shape):
    def __init__(self, x0, y0, x1, y1, r=0.0):
        super().__init__((x0, y0, x1, y1))
        self.r = r

    def contains(self, x, y):
        x0, y0, x1, y1 = self.box
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        r = self.r
        if r <= 0:
            return True
        # distance to the inner rectangle shrunk by r
        dx = max(x0 + r - x, 0.0, x - (x1 - r))
        dy = max(y0 + r - y, 0.0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r

    def grown(self, d):
        x0, y0, x1, y1 = self.box
        return RoundRect(x0 - d, y0 - d, x1 + d, y1 + d, self.r + d)

    def svg(self, colour):
        x0, y0, x1, y1 = self.box
        return (f'<rect x="{svg_number(x0)}" y="{svg_number(y0)}"'
                f' width="{svg_number(x1 - x0)}" height="{svg_number(y1 - y0)}"'
                f' rx="{svg_number(self.r)}" fill="{colour}"/>')


class Ring(Shape):
    """The band between two concentric circles, limited to an angle range.

    Angles are in degrees, measured from the positive x axis towards the
    top of the picture (counter-clockwise on screen); the band runs from
    start to end going counter-clockwise.
    """

    def __init__(self, cx, cy, r_in, r_out, start=0.0, end=360.0):
        super().__init__((cx - r_out, cy - r_out, cx + r_out, cy + r_out))
        self.cx, self.cy, self.r_in, self.r_out = cx, cy, r_in, r_out
        self.start, self.end = start, end

    def contains(self, x, y):
        dx = x - self.cx
        dy = self.cy - y
        d2 = dx * dx + dy * dy
        if not (self.r_in * self.r_in <= d2 <= self.r_out * self.r_out):
            return False
        a = math.degrees(math.atan2(dy, dx))
        return (a - self.start) % 360.0 <= (self.end - self.start) % 360.0 \
            or self.end - self.start >= 360.0


class Union(Shape):
    def __init__(self, *parts):
        super().__init__((min(p.box[0] for p in parts),
                          min(p.box[1] for p in parts),
                          max(p.box[2] for p in parts),
                          max(p.box[3] for p in parts)))
        self.parts = parts

    def contains(self, x, y):
        return self.in_box(x, y) and any(p.contains(x, y) for p in self.parts)

    def grown(self, d):
        return Union(*(p.grown(d) for p in self.parts))

    def svg(self, colour):
        return "\n".join(p.svg(colour) for p in self.parts)


class Difference(Shape):
    def __init__(self, a, b):
        super().__init__(a.box)
        self.a, self.b = a, b

    def contains(self, x, y):
        return self.a.contains(x, y) and not self.b.contains(x, y)


class Intersection(Shape):
    def __init__(self, a, b):
        super().__init__(a.box)
        self.a, self.b = a, b

    def contains(self, x, y):
        return self.a.contains(x, y) and self.b.contains(x, y)


# --------------------------------------------------------------------------
# Rendering and PNG output
# --------------------------------------------------------------------------

def render(width, height, ground, layers):
    """Return rows of (r, g, b) tuples, or of (r, g, b, a) tuples when the
    ground is None (transparent); later layers lie on top."""
    n = SAMPLES
    offsets = [(k + 0.5) / n for k in range(n)]
    total = n * n
    empty = (0, 0, 0, 0) if ground is None else ground
    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            # layers whose box touches this pixel
            near = [(s, c) for s, c in layers
                    if s.box[0] <= i + 1 and s.box[2] >= i
                    and s.box[1] <= j + 1 and s.box[3] >= j]
            if not near:
                row.append(empty)
                continue
            acc = [0, 0, 0]
            covered = 0
            for oy in offsets:
                y = j + oy
                for ox in offsets:
                    x = i + ox
                    colour = ground
                    for s, c in reversed(near):
                        if s.contains(x, y):
                            colour = c
                            break
                    if colour is None:
                        continue
                    covered += 1
                    acc[0] += colour[0]
                    acc[1] += colour[1]
                    acc[2] += colour[2]
            if ground is not None:
                row.append(tuple((a + total // 2) // total for a in acc))
            elif covered == 0:
                row.append(empty)
            else:
                row.append(tuple((a + covered // 2) // covered for a in acc)
                           + ((255 * covered + total // 2) // total,))
        rows.append(row)
    return rows


def png_bytes(rows):
    height = len(rows)
    width = len(rows[0])
    channels = len(rows[0][0])
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter type: none
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body
                + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))

    # bit depth 8, colour type 2 (RGB) or 6 (RGBA), default compression and
    # filter, no interlace
    colour_type = 6 if channels == 4 else 2
    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def write_png(path, rows):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png_bytes(rows))


# --------------------------------------------------------------------------
# The queen: 50 x 50, black on white
# --------------------------------------------------------------------------

def queen_shape(ox=0.0, oy=0.0, scale=1.0):
    """A chess queen drawn on a 50 x 50 grid, moved by (ox, oy) and scaled."""

    def p(x, y):
        return (ox + x * scale, oy + y * scale)

    def circle(x, y, r):
        cx, cy = p(x, y)
        return Circle(cx, cy, r * scale)

    def ellipse(x, y, rx, ry):
        cx, cy = p(x, y)
        return Ellipse(cx, cy, rx * scale, ry * scale)

    # crown: five points, the outer ones leaning outwards and lower
    crown = Polygon([
        p(13.0, 30.5),
        p(7.5, 12.5),   # outer left point
        p(15.5, 23.0),
        p(15.5, 9.0),   # inner left point
        p(21.0, 21.0),
        p(25.0, 6.5),   # middle point
        p(29.0, 21.0),
        p(34.5, 9.0),   # inner right point
        p(34.5, 23.0),
        p(42.5, 12.5),  # outer right point
        p(37.0, 30.5),
    ])
    balls = Union(
        circle(7.5, 12.0, 2.6),
        circle(15.5, 8.2, 2.6),
        circle(25.0, 5.6, 2.7),
        circle(34.5, 8.2, 2.6),
        circle(42.5, 12.0, 2.6),
    )
    # collar under the crown, then the body narrows to a waist and widens
    collar = ellipse(25.0, 31.0, 14.0, 2.3)
    body = Polygon([
        p(13.5, 31.0),
        p(36.5, 31.0),
        p(33.0, 36.0),
        p(33.5, 39.0),
        p(39.0, 42.5),
        p(11.0, 42.5),
        p(16.5, 39.0),
        p(17.0, 36.0),
    ])
    waist_ring = ellipse(25.0, 37.0, 9.5, 1.6)
    base = RoundRect(*p(7.0, 42.0), *p(43.0, 47.0), 1.6 * scale)
    base_top = ellipse(25.0, 42.5, 15.0, 2.0)
    return Union(crown, balls, collar, body, waist_ring, base_top, base)


def make_queen():
    return render(50, 50, WHITE, [(queen_shape(), BLACK)])


def check_queen(rows):
    """The rules the program relies on when it makes the ground transparent."""
    height, width = len(rows), len(rows[0])
    assert (width, height) == (50, 50)
    for j, row in enumerate(rows):
        for i, (r, g, b) in enumerate(row):
            assert r == g == b, (i, j)
            if (r, g, b) != BLACK:
                assert r + 256 * g + 65536 * b > 250, (i, j)
            if i in (0, width - 1) or j in (0, height - 1):
                assert (r, g, b) == WHITE, (i, j)
    assert rows[49][0] == WHITE
    # the queen's extent: about 40 x 44 pixels, centred
    black = [(i, j) for j, row in enumerate(rows)
             for i, c in enumerate(row) if c != WHITE]
    xs = [i for i, _ in black]
    ys = [j for _, j in black]
    w = max(xs) - min(xs) + 1
    h = max(ys) - min(ys) + 1
    assert 38 <= w <= 42 and 42 <= h <= 46, (w, h)
    assert abs((min(xs) + max(xs)) - 49) <= 1
    assert abs((min(ys) + max(ys)) - 49) <= 1
    # the silhouette is solid: no light pixel is enclosed by the queen
    outside = set()
    stack = [(0, 0)]
    while stack:
        i, j = stack.pop()
        if (i, j) in outside or not (0 <= i < width and 0 <= j < height):
            continue
        if rows[j][i] == BLACK:
            continue
        outside.add((i, j))
        stack += [(i + 1, j), (i - 1, j), (i, j + 1), (i, j - 1)]
    holes = [(i, j) for j in range(height) for i in range(width)
             if rows[j][i] != BLACK and (i, j) not in outside]
    assert not holes, holes


# --------------------------------------------------------------------------
# The logo: 79 x 19, a dark blue bar with a white crown and "HOME"
# --------------------------------------------------------------------------

LOGO_BLUE = (24, 48, 110)


def letter_h(x, y, w, h, t):
    return Union(RoundRect(x, y, x + t, y + h),
                 RoundRect(x + w - t, y, x + w, y + h),
                 RoundRect(x, y + (h - t) / 2, x + w, y + (h + t) / 2))


def letter_o(x, y, w, h, t):
    outer = RoundRect(x, y, x + w, y + h, min(w, h) / 2.4)
    inner = RoundRect(x + t, y + t, x + w - t, y + h - t,
                      max(min(w, h) / 2.4 - t, 0.5))
    return outer - inner


def letter_m(x, y, w, h, t):
    mid = x + w / 2
    dip = y + h * 0.62
    return Union(
        RoundRect(x, y, x + t, y + h),
        RoundRect(x + w - t, y, x + w, y + h),
        Polygon([(x, y), (x + t * 1.1, y), (mid, dip - t * 1.3),
                 (x + w - t * 1.1, y), (x + w, y),
                 (mid + t * 0.6, dip), (mid - t * 0.6, dip)]),
    )


def letter_e(x, y, w, h, t):
    return Union(RoundRect(x, y, x + t, y + h),
                 RoundRect(x, y, x + w, y + t),
                 RoundRect(x, y + (h - t) / 2, x + w - 1, y + (h + t) / 2),
                 RoundRect(x, y + h - t, x + w, y + h))


def logo_crown(x0, y0):
    """A small crown, 13 x 11 pixels, with its top-left corner at (x0, y0)."""
    def p(x, y):
        return (x0 + x, y0 + y)
    points = Polygon([p(0.5, 8.0), p(0.5, 2.2), p(3.6, 5.6), p(6.5, 1.2),
                      p(9.4, 5.6), p(12.5, 2.2), p(12.5, 8.0)])
    balls = Union(Circle(*p(0.8, 1.9), 1.3), Circle(*p(6.5, 1.2), 1.3),
                  Circle(*p(12.2, 1.9), 1.3))
    band = RoundRect(*p(0.5, 9.0), *p(12.5, 11.0), 0.5)
    return Union(points, balls, band)


def make_logo():
    bar = RoundRect(0.0, 0.0, 79.0, 19.0, 5.0)
    crown = logo_crown(5.0, 4.0)
    top, h, t = 5.0, 9.0, 2.0
    letters = Union(
        letter_h(26.0, top, 9.0, h, t),
        letter_o(38.0, top, 10.0, h, t),
        letter_m(51.0, top, 11.0, h, t),
        letter_e(65.0, top, 7.0, h, t),
    )
    divider = RoundRect(21.0, 4.0, 22.0, 15.0)
    white_parts = Union(crown, letters)
    return render(79, 19, WHITE, [
        (bar, LOGO_BLUE),
        (divider, (110, 130, 185)),
        (white_parts, WHITE),
    ])


# --------------------------------------------------------------------------
# The help picture: 65 x 40, a sheet with text lines and a question mark
# --------------------------------------------------------------------------

CREAM = (255, 250, 220)
LINE_GREY = (150, 150, 150)
RED = (205, 20, 20)


def make_help():
    frame = RoundRect(1.0, 1.0, 64.0, 39.0) - RoundRect(2.0, 2.0, 63.0, 38.0)
    lines = Union(*[
        RoundRect(6.0, y, 6.0 + length, y + 2.0)
        for y, length in ((6.0, 28.0), (11.0, 24.0), (16.0, 30.0),
                          (21.0, 19.0), (26.0, 27.0), (31.0, 15.0))
    ])
    cx, cy = 50.0, 14.0
    arc = Ring(cx, cy, 3.6, 7.4, start=-62.0, end=192.0)
    # the arc's tail bends into a short stem above the dot
    tail = Polygon([
        (cx + 1.6, cy + 3.2), (cx + 3.5, cy + 6.5),
        (cx + 1.9, cy + 8.8), (cx + 1.9, cy + 12.5),
        (cx - 1.9, cy + 12.5), (cx - 1.9, cy + 8.0),
        (cx - 0.9, cy + 5.6),
    ])
    dot = Circle(cx, cy + 17.0, 2.3)
    question = Union(arc, tail, dot)
    return render(65, 40, CREAM, [
        (frame, BLACK),
        (lines, LINE_GREY),
        (question, RED),
    ])


# --------------------------------------------------------------------------
# The icon: the queen in black with a white margin around it, so that it
# stands out on light and dark panels alike, on a transparent ground
# --------------------------------------------------------------------------

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICON_NAME = "queens-puzzle"
ICON_MARGIN = 0.03  # the white margin's width, as a share of the icon's size


def icon_layers(size, margin):
    """The icon's layers on a size x size canvas, the queen scaled so that
    her margin still fits inside."""
    queen = queen_shape(margin, margin, (size - 2 * margin) / 50.0)
    outline = queen.grown(margin)
    assert all(0.0 <= edge <= size for edge in outline.box), (size, outline.box)
    return [(outline, WHITE), (queen, BLACK)]


def make_icon(size):
    # never thinner than a pixel, or the small sizes lose it
    return render(size, size, None,
                  icon_layers(size, max(1.0, ICON_MARGIN * size)))


def svg_colour(colour):
    return "#" + "".join(f"{c:02x}" for c in colour)


def make_icon_svg():
    size = ICON_SIZES[-1]
    elements = "\n".join(shape.svg(svg_colour(colour))
                         for shape, colour in icon_layers(size, ICON_MARGIN * size))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}"'
            f' height="{size}" viewBox="0 0 {size} {size}">\n'
            f"{elements}\n</svg>\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "resources")

    queen = make_queen()
    check_queen(queen)
    write_png(os.path.join(out, "queen.png"), queen)
    write_png(os.path.join(out, "logo.png"), make_logo())
    write_png(os.path.join(out, "help.png"), make_help())

    icons = os.path.join(out, "icons", "hicolor")
    for size in ICON_SIZES:
        write_png(os.path.join(icons, f"{size}x{size}", "apps",
                               ICON_NAME + ".png"), make_icon(size))
    svg_path = os.path.join(icons, "scalable", "apps", ICON_NAME + ".svg")
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, "w", encoding="utf-8", newline="\n") as f:
        f.write(make_icon_svg())
    return 0


if __name__ == "__main__":
    sys.exit(main())
