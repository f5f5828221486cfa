#!/usr/bin/env python3
"""Draws the trees' node pictures: a strip of 100 pictures of 16 x 16 on
magenta (the mask colour), written as ui/res/node_pictures.png.

Pictures the trees name: 2, 3, 4 the check box unchecked, checked and partly
checked; 5 an assembly; 6 a part instance; 42 a geometry element; 72 to 85
the geometric characteristics of PMI. The others are plain tiles so that
every index draws something."""
import os
import struct
import zlib

SIDE, COUNT = 16, 100
MAGENTA = (255, 0, 255)
BLACK, WHITE, GREY = (0, 0, 0), (255, 255, 255), (128, 128, 128)


def blank():
    return [[MAGENTA] * SIDE for _ in range(SIDE)]


def rect(p, x0, y0, x1, y1, colour, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                p[y][x] = colour
            elif fill:
                p[y][x] = fill


def line(p, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        p[round(y0 + (y1 - y0) * i / steps)][round(x0 + (x1 - x0) * i / steps)] = colour


def check_box(state):
    p = blank()
    rect(p, 1, 1, 13, 13, BLACK, WHITE)
    if state == 1:
        line(p, 3, 7, 5, 10, BLACK)
        line(p, 5, 10, 11, 3, BLACK)
        line(p, 3, 6, 5, 9, BLACK)
        line(p, 5, 9, 11, 2, BLACK)
    elif state == 2:
        rect(p, 4, 4, 10, 10, GREY, GREY)
    return p


def assembly():
    p = blank()
    rect(p, 1, 1, 7, 7, (0, 0, 160), (90, 130, 230))
    rect(p, 8, 8, 14, 14, (0, 0, 160), (90, 130, 230))
    rect(p, 8, 1, 14, 7, (0, 110, 0), (110, 200, 110))
    return p


def part():
    p = blank()
    rect(p, 2, 4, 13, 13, (120, 70, 0), (230, 170, 60))
    line(p, 2, 4, 5, 1, (120, 70, 0))
    line(p, 13, 4, 15, 1, (120, 70, 0))
    line(p, 5, 1, 15, 1, (120, 70, 0))
    return p


def element():
    p = blank()
    for i in range(3, 13):
        line(p, 2, i, 13, i, (60, 170, 200) if i % 2 else (30, 110, 150))
    rect(p, 2, 3, 13, 12, (20, 60, 90))
    return p


def characteristic(index):
    p = blank()
    rect(p, 0, 0, 15, 15, BLACK, WHITE)
    k = index - 72
    if k == 0:
        line(p, 3, 8, 12, 8, BLACK)  # straightness
    elif k == 1:
        line(p, 2, 11, 6, 4, BLACK); line(p, 6, 4, 13, 4, BLACK)
        line(p, 13, 4, 9, 11, BLACK); line(p, 9, 11, 2, 11, BLACK)  # flatness
    else:
        # a ring with a mark per characteristic: tells them apart
        for a in range(0, 360, 10):
            import math
            r = 5
            p[round(8 + r * math.sin(math.radians(a)))][round(8 + r * math.cos(math.radians(a)))] = BLACK
        for i in range(k):
            p[14][1 + i] = (200, 0, 0)
    return p


def tile(index):
    p = blank()
    shade = (index * 37 % 200 + 30, index * 67 % 200 + 30, index * 97 % 200 + 30)
    rect(p, 3, 3, 12, 12, BLACK, shade)
    return p


def picture(index):
    if index in (2, 3, 4):
        return check_box(index - 2)
    if index == 5:
        return assembly()
    if index == 6:
        return part()
    if index == 42:
        return element()
    if 72 <= index <= 85:
        return characteristic(index)
    return tile(index)


def main():
    pictures = [picture(i) for i in range(COUNT)]
    rows = []
    for y in range(SIDE):
        row = bytearray(b"\x00")
        for p in pictures:
            for x in range(SIDE):
                row += bytes(p[y][x])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIDE * COUNT, SIDE, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_pictures.png")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
