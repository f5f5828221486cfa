#!/bin/sh
# A .3D document and a preview put into a compound file by ole-container,
# read back by a second run: the same document bytes, the extent, a clean
# object, the three streams (listed by Python's olefile where it is
# installed) and the preview in the presentation metafile.
set -eu
container=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'a .3D document\001\002' > "$dir/model.3D"
python3 - "$dir/shot.bmp" <<'PY'
import struct, sys
w, h = 8, 6
row = bytes([0, 0, 255] * w) + b"\0" * ((4 - w * 3 % 4) % 4)
pixels = row * h
head = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 0, 0, 0, 0)
open(sys.argv[1], "wb").write(head + info + pixels)
PY
"$container" --new --embed "$dir/model.3D" --preview "$dir/shot.bmp" --extent 3175x2381 --verb 1 \
  --save "$dir/object.cfb" --state > "$dir/first.txt"
cat "$dir/first.txt"
grep -qx "embed $dir/model.3D 1" "$dir/first.txt"
grep -qx "preview $dir/shot.bmp 1" "$dir/first.txt"
grep -qx "verb 1 0x00040180" "$dir/first.txt"
grep -qx "dirty 0" "$dir/first.txt"
grep -qx "viewer 0" "$dir/first.txt"
grep -qx "saveobject 1" "$dir/first.txt"
"$container" --open "$dir/object.cfb" --state --copy-to "$dir/again.3D" --presentation "$dir/shot.wmf" \
  --pixels 60x40 --draw "$dir/shot.png" > "$dir/second.txt"
cat "$dir/second.txt"
grep -qx "extent 3175 2381" "$dir/second.txt"
grep -qx "dirty 0" "$dir/second.txt"
grep -q "^curfile .*/~KSRS[0-9]*\.3D$" "$dir/second.txt"
grep -qx "presentation 3175 2381" "$dir/second.txt"
cmp "$dir/model.3D" "$dir/again.3D"
python3 - "$dir/shot.wmf" "$dir/shot.png" <<'PY'
import struct, sys
wmf = open(sys.argv[1], "rb").read()
assert struct.unpack_from("<I", wmf, 0)[0] == 0x9AC6CDD7, "placeable header"
assert struct.unpack_from("<hhhhH", wmf, 6) == (0, 0, 120, 90, 96), struct.unpack_from("<hhhhH", wmf, 6)
assert open(sys.argv[2], "rb").read(8) == b"\x89PNG\r\n\x1a\n"
PY
if python3 -c "import olefile" 2>/dev/null; then
  python3 - "$dir/object.cfb" <<'PY'
import olefile, sys
ole = olefile.OleFileIO(sys.argv[1])
names = sorted("/".join(entry) for entry in ole.listdir())
assert names == ["ATELIER3D.1", "Kestrane Preview.1", "Kestrane Properties.1"], names
assert ole.openstream("Kestrane Properties.1").read() == bytes.fromhex("10070000") + (3175).to_bytes(4, "little") + (2381).to_bytes(4, "little")
PY
fi
# LibreOffice (the test oracle, where installed) renders the presentation
# metafile on a page: the preview, red, fills the object's picture, 120 x 90
# pixels at 96 dpi.
if command -v soffice > /dev/null && /usr/bin/python3 -c "import PIL" 2>/dev/null; then
  timeout -k 5 180 soffice -env:UserInstallation=file://"$dir/lo-profile" --headless --convert-to png \
    --outdir "$dir/lo" "$dir/shot.wmf" > "$dir/soffice.log" 2>&1 < /dev/null
  /usr/bin/python3 - "$dir/lo/shot.png" <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
w, h = image.size
red = sum(1 for x in range(w) for y in range(h) if image.getpixel((x, y))[0] > 200 and image.getpixel((x, y))[1] < 60 and image.getpixel((x, y))[2] < 60)
assert 120 * 90 * 9 // 10 <= red <= 120 * 90 * 11 // 10, (w, h, red)
PY
fi
echo "round trip ok"
