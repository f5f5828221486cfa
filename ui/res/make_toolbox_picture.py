#!/usr/bin/env python3
"""Draws the picture a container shows for the library's controls in its
tool box (the controls' ToolboxBitmap32 key names bitmap 101): a small tree
of three rows, a root box with two children joined by dotted lines, 16 x 16
on the button face, written as ui/res/toolbox_picture.png."""
import os
import struct
import zlib

SIDE = 16
FACE, BLACK, GREY = (240, 240, 240), (0, 0, 0), (128, 128, 128)
BLUE, GREEN = (40, 90, 180), (40, 150, 60)


def box(p, left, top, colour):
    for y in range(top, top + 5):
        for x in range(left, left + 5):
            edge = x in (left, left + 4) or y in (top, top + 4)
            p[y][x] = BLACK if edge else colour


def draw():
    p = [[FACE] * SIDE for _ in range(SIDE)]
    box(p, 1, 1, BLUE)
    # The dotted line down from the root and across to each child.
    for y in range(6, 14, 2):
        p[y][3] = GREY
    for y in (8, 13):
        for x in range(4, 8, 2):
            p[y][x] = GREY
    box(p, 8, 6, GREEN)
    box(p, 8, 11, GREEN)
    return p


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    rows = [b"\x00" + b"".join(bytes(c) for c in row) for row in draw()]
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIDE, SIDE, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "toolbox_picture.png")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
