#!/usr/bin/env python3
"""ink_agreement.py A.png B.png [REACH]: the share of each picture's ink
pixels (any channel below 250: outside renderers draw hairlines as faint as a fifth of a pixel) that have ink in the other within REACH
pixels (default 2), printed as "a_in_b X b_in_a Y". Reads the 8-bit RGB and
RGBA, non-interlaced PNGs that cairo and rsvg-convert write, with the
standard library only."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"ink_agreement: {path} is no PNG")
    at, idat, width = 8, b"", 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"ink_agreement: {path} is not 8-bit RGB or RGBA without interlacing")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    ink = set()
    for y, line in enumerate(rows):
        for x in range(width):
            px = line[x * channels:x * channels + 3]
            alpha = line[x * channels + 3] if channels == 4 else 255
            if alpha > 5 and min(px) < 250:
                ink.add((x, y))
    return ink


def found(a, b, reach):
    if not a:
        return 1.0
    hit = sum(1 for (x, y) in a if any((x + dx, y + dy) in b for dx in range(-reach, reach + 1)
                                       for dy in range(-reach, reach + 1)))
    return hit / len(a)


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    reach = int(sys.argv[3]) if len(sys.argv) == 4 else 2
    a, b = read_png(sys.argv[1]), read_png(sys.argv[2])
    print(f"ink {len(a)} {len(b)} a_in_b {found(a, b, reach):.4f} b_in_a {found(b, a, reach):.4f}")
