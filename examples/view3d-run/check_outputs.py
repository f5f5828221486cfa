#!/usr/bin/env python3
"""Reads view3d-run's outputs in FOLDER with tools of their own: the PNG and
JPEG headers, the BMP's resolution, the JPEG's quality-80 tables, the .3D
package through zipfile, its XML files through xmllint, every file
through file(1) and the images through identify where installed. Exit 0 when all hold, 1 with the reasons."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

folder = sys.argv[1]
problems = []


def read(name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def expect(condition, why):
    if not condition:
        problems.append(why)


png = read("top.png")
expect(png[:8] == b"\x89PNG\r\n\x1a\n", "top.png is not a PNG")
expect(struct.unpack(">II", png[16:24]) == (320, 240), "top.png is not 320 x 240")
for view in ("view-100.png", "view-101.png"):
    expect(read(os.path.join("views", view))[:4] == b"\x89PNG", view + " is not a PNG")

jpeg = read("start.jpg")
expect(jpeg[:2] == b"\xff\xd8", "start.jpg is not a JPEG")
sof = jpeg.find(b"\xff\xc0")
expect(sof > 0, "start.jpg is not baseline")
if sof > 0:
    height, width = struct.unpack(">HH", jpeg[sof + 5:sof + 9])
    expect((width, height) == (320, 240), "start.jpg is %d x %d" % (width, height))
dqt = jpeg.find(b"\xff\xdb")
# Quality 80 scales the standard luminance table by 40 %: 16 becomes 6.
expect(dqt > 0 and jpeg[dqt + 5] == 6, "start.jpg was not written at quality 80")

bmp = read("dpi.bmp")
expect(bmp[:2] == b"BM", "dpi.bmp is not a BMP")
width, height, _, bits = struct.unpack("<iiHH", bmp[18:30])
expect((width, height, bits) == (320, 240, 24), "dpi.bmp is %d x %d at %d bits" % (width, height, bits))
expect(struct.unpack("<ii", bmp[38:46]) == (11811, 11811), "dpi.bmp does not record 300 dpi")

package = zipfile.ZipFile(os.path.join(folder, "sample.3D"))
expect(package.testzip() is None, "sample.3D has a damaged entry")
expect(package.comment == b"3Dv1.0", "sample.3D's comment is %r" % package.comment)
names = package.namelist()
for entry in ("sample.QVM", "view3D.xml", "properties.xml"):
    expect(entry in names, "sample.3D lacks " + entry)

if shutil.which("xmllint"):
    with tempfile.TemporaryDirectory() as unpacked:
        for entry in ("view3D.xml", "properties.xml"):
            path = package.extract(entry, unpacked)
            expect(subprocess.run(["xmllint", "--noout", path]).returncode == 0, entry + " is not well formed")

if shutil.which("file"):
    for name, kind in (("top.png", "PNG image data, 320 x 240"), ("start.jpg", "JPEG image data"),
                       ("dpi.bmp", "PC bitmap"), ("sample.3D", "Zip archive")):
        said = subprocess.run(["file", "-b", os.path.join(folder, name)], capture_output=True, text=True).stdout
        expect(kind in said, "file(1) calls %s %s" % (name, said.strip()))

if shutil.which("identify"):
    said = subprocess.run(["identify", "-format", "%m %w %h %Q", os.path.join(folder, "start.jpg")],
                          capture_output=True, text=True).stdout
    expect(said.strip() == "JPEG 320 240 80", "identify calls start.jpg " + said.strip())
    said = subprocess.run(["identify", "-units", "PixelsPerInch", "-format", "%m %w %h %x",
                           os.path.join(folder, "dpi.bmp")], capture_output=True, text=True).stdout
    expect(said.split()[1:4] == ["320", "240", "300"] and said.startswith("BMP"), "identify calls dpi.bmp " + said.strip())

for p in problems:
    print("check_outputs: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
