#!/usr/bin/env python3
"""Draws the 3D control's own cursors (resources 212 to 216) as 32x32 PNG
files beside this script: black strokes with a white rim on a clear
ground, each with its hot spot in a "HotSpot" text chunk ("x y"), which is
where the platform reads it from. Run it again after changing a picture.
"""
import math
import os
import struct
import zlib

SIZE = 32


class Picture:
    def __init__(self):
        self.ink = set()

    def dot(self, x, y):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.ink.add((x, y))

    def line(self, x0, y0, x1, y1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))

    def ring(self, cx, cy, r):
        for i in range(96):
            a = 2 * math.pi * i / 96
            self.dot(round(cx + r * math.cos(a)), round(cy + r * math.sin(a)))

    def fill_triangle(self, a, b, c):
        def side(p, q, r):
            return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
        for y in range(SIZE):
            for x in range(SIZE):
                s = (side(a, b, (x, y)), side(b, c, (x, y)), side(c, a, (x, y)))
                if all(v >= 0 for v in s) or all(v <= 0 for v in s):
                    self.dot(x, y)

    def pixels(self):
        """ARGB rows: ink black, its 8-neighbourhood white, the rest clear."""
        rim = {(x + dx, y + dy) for x, y in self.ink for dx in (-1, 0, 1) for dy in (-1, 0, 1)}
        rows = []
        for y in range(SIZE):
            row = bytearray()
            for x in range(SIZE):
                if (x, y) in self.ink:
                    row += bytes((0, 0, 0, 255))
                elif (x, y) in rim:
                    row += bytes((255, 255, 255, 255))
                else:
                    row += bytes(4)
            rows.append(bytes(row))
        return rows


def arrow_head(p, tip, back, half):
    """A filled head at `tip` pointing away from `back`."""
    dx, dy = tip[0] - back[0], tip[1] - back[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    base = (tip[0] - ux * half * 1.5, tip[1] - uy * half * 1.5)
    p.fill_triangle(tip, (base[0] - uy * half, base[1] + ux * half), (base[0] + uy * half, base[1] - ux * half))


def default_3d():
    p = Picture()
    p.fill_triangle((1, 1), (1, 17), (12, 12))
    p.line(5, 13, 9, 21)
    p.line(6, 13, 10, 21)
    # A small cube beside the arrow: the 3D view.
    for x0, y0 in ((18, 20), (22, 16)):
        p.line(x0, y0, x0 + 8, y0)
        p.line(x0, y0 + 8, x0 + 8, y0 + 8)
        p.line(x0, y0, x0, y0 + 8)
        p.line(x0 + 8, y0, x0 + 8, y0 + 8)
    for dx, dy in ((0, 0), (8, 0), (0, 8), (8, 8)):
        p.line(18 + dx, 20 + dy, 22 + dx, 16 + dy)
    return p, (1, 1)


def drag():
    p = Picture()
    p.ring(15, 15, 10)
    arrow_head(p, (25, 11), (25, 19), 4)
    arrow_head(p, (5, 19), (5, 11), 4)
    p.dot(15, 15)
    return p, (15, 15)


def zoom_window():
    p = Picture()
    for x0, y0, x1, y1 in ((2, 2, 20, 2), (2, 14, 20, 14), (2, 2, 2, 14), (20, 2, 20, 14)):
        for x in range(x0, x1 + 1, 3):
            p.line(x, y0, min(x + 1, x1), y1 if y0 == y1 else y0)
        for y in range(y0, y1 + 1, 3):
            p.line(x0, y, x1 if x0 == x1 else x0, min(y + 1, y1))
    p.ring(21, 17, 6)
    p.line(25, 21, 30, 26)
    p.line(26, 21, 30, 25)
    return p, (2, 2)


def pick():
    p = Picture()
    p.line(15, 1, 15, 11)
    p.line(15, 19, 15, 29)
    p.line(1, 15, 11, 15)
    p.line(19, 15, 29, 15)
    p.ring(15, 15, 5)
    p.dot(15, 15)
    return p, (15, 15)


def markup():
    p = Picture()
    p.fill_triangle((1, 30), (3, 24), (7, 28))
    for offset in range(-2, 3):
        p.line(4 + offset, 25 - offset, 24 + offset, 5 - offset)
    p.line(22, 3, 28, 9)
    return p, (1, 30)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def write_png(path, picture, hot_spot):
    raw = b"".join(b"\0" + row for row in picture.pixels())
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"tEXt", b"HotSpot\0" + f"{hot_spot[0]} {hot_spot[1]}".encode())
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for number, draw in ((212, default_3d), (213, drag), (214, zoom_window), (215, pick), (216, markup)):
        picture, hot_spot = draw()
        write_png(os.path.join(here, f"cursor_{number}.png"), picture, hot_spot)
