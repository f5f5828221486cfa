#!/usr/bin/env python3
"""Draws the two toolbox pictures of KestraneProOle as 16 x 16, 4-bit BMP
files: a grey cube on a white page with a blue fold (102, the Word and
Excel object) and the same cube on an orange slide (103, the PowerPoint
object).

Run it from anywhere; it writes office/kestraneproole/res/<id>.bmp."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
PALETTE = [(0, 0, 0), (255, 255, 255), (128, 128, 128), (192, 192, 192), (0, 0, 192), (232, 120, 32)] + [(0, 0, 0)] * 10
BLACK, WHITE, GREY, SILVER, BLUE, ORANGE = range(6)


def write_bmp(path, pixels):
    height, width = len(pixels), len(pixels[0])
    stride = ((width * 4 + 31) // 32) * 4
    rows = b""
    for row in reversed(pixels):  # bottom-up
        packed = bytearray(stride)
        for x, value in enumerate(row):
            packed[x // 2] |= value << (4 if x % 2 == 0 else 0)
        rows += bytes(packed)
    offset = 14 + 40 + 16 * 4
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    with open(path, "wb") as out:
        out.write(header + info + palette + rows)


def picture(background):
    pixels = [[background] * 16 for _ in range(16)]
    for y in range(1, 15):  # the page's outline
        pixels[y][2] = pixels[y][13] = BLACK
    for x in range(2, 14):
        pixels[1][x] = pixels[14][x] = BLACK
    for y in range(2, 5):  # the fold
        for x in range(10, 13):
            pixels[y][x] = BLUE
    for y in range(6, 12):  # the cube: front face and top
        for x in range(5, 10):
            pixels[y][x] = GREY
    for x in range(6, 11):
        pixels[5][x] = SILVER
    for y in range(6, 11):
        pixels[y][10] = BLACK
    return pixels


write_bmp(os.path.join(HERE, "102.bmp"), picture(WHITE))
write_bmp(os.path.join(HERE, "103.bmp"), picture(ORANGE))
