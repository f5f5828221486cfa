#!/usr/bin/env python3
"""Draws the print preview's window icon: a white sheet with a folded corner
and lines of print under a magnifying glass, 32 x 32 with transparency,
written as ui/res/preview_icon.png."""
import os
import struct
import zlib

SIDE = 32
CLEAR, BLACK, WHITE = (0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255)
GREY, BLUE, GLASS = (128, 128, 128, 255), (40, 90, 180, 255), (200, 225, 250, 255)


def draw():
    p = [[CLEAR] * SIDE for _ in range(SIDE)]
    # The sheet, its outline and its folded top right corner.
    for y in range(2, 30):
        for x in range(5, 25):
            p[y][x] = BLACK if x in (5, 24) or y in (2, 29) else WHITE
    for i in range(6):
        for x in range(24 - i, 25):
            p[2 + i][x] = CLEAR if x > 24 - i else BLACK
        p[7][19 + i] = BLACK
        p[2 + i][19] = BLACK
    # Lines of print.
    for y in (11, 14, 17, 20):
        for x in range(8, 21):
            p[y][x] = GREY
    # The glass over the lower right and its handle.
    cx, cy, r = 19, 20, 6
    for y in range(SIDE):
        for x in range(SIDE):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d <= r - 1.5:
                p[y][x] = GLASS
            elif d <= r:
                p[y][x] = BLUE
    for i in range(6):
        for t in range(2):
            x, y = cx + 4 + i + t, cy + 4 + i
            if x < SIDE and y < SIDE:
                p[y][x] = BLUE
    return p


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    rows = [b"\x00" + b"".join(bytes(c) for c in row) for row in draw()]
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIDE, SIDE, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "preview_icon.png")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
