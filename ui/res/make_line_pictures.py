#!/usr/bin/env python3
"""Draws the line pickers' row pictures as 4-bit BMP files, black on magenta
(the key colour the pickers draw transparent):

  217-223  130 x 17: a line from x 10 to x 119, 1, 2, 3, 5, 6, 9 and 13
           pixels thick, centred on row 8 (the weights 0.25 to 16)
  204-207, 211-216  130 x 19: a line of one pixel on row 9 from x 15 to
           x 113 with its begin cap at the left end and its end cap at the
           right end (arrow, square, circle, diamond or none)

Run it from anywhere; it writes ui/res/line_pictures/<id>.bmp."""
import os
import struct

BLACK, MAGENTA = 0, 1
HERE = os.path.dirname(os.path.abspath(__file__))


def write_bmp(path, pixels):
    height, width = len(pixels), len(pixels[0])
    stride = ((width * 4 + 31) // 32) * 4
    palette = [(0, 0, 0), (255, 0, 255)] + [(0, 0, 0)] * 14
    rows = b""
    for row in reversed(pixels):  # bottom-up
        packed = bytearray(stride)
        for x, value in enumerate(row):
            packed[x // 2] |= value << (4 if x % 2 == 0 else 0)
        rows += bytes(packed)
    offset = 14 + 40 + 16 * 4
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    with open(path, "wb") as out:
        out.write(header + info + colours + rows)


def canvas(width, height):
    return [[MAGENTA] * width for _ in range(height)]


def weight_picture(thickness):
    pixels = canvas(130, 17)
    top = 8 - thickness // 2
    for y in range(top, top + thickness):
        for x in range(10, 120):
            pixels[y][x] = BLACK
    return pixels


def cap(pixels, kind, end_x, outward):
    """Draws a cap centred on the line's end at (end_x, 9); outward is -1
    at the left end and +1 at the right one."""
    y0 = 9
    for y in range(len(pixels)):
        for x in range(len(pixels[0])):
            dx, dy = (x - end_x) * outward, y - y0
            inside = False
            if kind == "arrow":
                # base on the end, tip 10 pixels outward, 11 rows high
                inside = 0 <= dx <= 10 and abs(dy) <= 5 - dx / 2
            elif kind == "square":
                inside = abs(dx) <= 4 and abs(dy) <= 4
            elif kind == "circle":
                inside = dx * dx + dy * dy <= 16
            elif kind == "diamond":
                inside = abs(dx) + abs(dy) <= 4
            if inside:
                pixels[y][x] = BLACK


def caps_picture(begin, end):
    pixels = canvas(130, 19)
    for x in range(15, 114):
        pixels[9][x] = BLACK
    cap(pixels, begin, 15, -1)
    cap(pixels, end, 113, 1)
    return pixels


WEIGHTS = {217: 1, 218: 2, 219: 3, 220: 5, 221: 6, 222: 9, 223: 13}
CAPS = {
    204: ("none", "none"), 205: ("none", "arrow"), 206: ("arrow", "none"), 207: ("arrow", "arrow"),
    211: ("square", "arrow"), 212: ("circle", "arrow"), 213: ("diamond", "arrow"),
    214: ("square", "square"), 215: ("circle", "circle"), 216: ("diamond", "diamond"),
}

if __name__ == "__main__":
    folder = os.path.join(HERE, "line_pictures")
    os.makedirs(folder, exist_ok=True)
    for bitmap, thickness in WEIGHTS.items():
        write_bmp(os.path.join(folder, f"{bitmap}.bmp"), weight_picture(thickness))
    for bitmap, (begin, end) in CAPS.items():
        write_bmp(os.path.join(folder, f"{bitmap}.bmp"), caps_picture(begin, end))
