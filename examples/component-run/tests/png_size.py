"""Prints "png WIDTH HEIGHT" for a PNG file, or why it is not one."""
import struct
import sys

with open(sys.argv[1], "rb") as f:
    head = f.read(24)
if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
    print("not a png")
else:
    print("png", *struct.unpack(">II", head[16:24]))
