#!/bin/sh
# workspace-run end to end: a package with a catalogue of two documents
# (one with a setting to keep), repacked with a rename, a new setting and a
# removal, then listed; then a removal the workspace refuses, and bad usage.
run=$1 package3d=$2 work=$3
set -e
rm -rf "$work" && mkdir -p "$work/src"
cat > "$work/src/ks_catalog.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<ks:CATALOG xmlns:ks="http://www.orvane.com/kestrane">
	<ks:DOCUMENT TYPE="Orbis" ID="Scene" UID="{11111111-2222-3333-4444-555555555555}" Thumbnail="">scene.xml</ks:DOCUMENT>
	<ks:SETTING UID="{11111111-2222-3333-4444-555555555555}"><ks:Zoom>1</ks:Zoom></ks:SETTING>
	<ks:DOCUMENT TYPE="Plover" ID="Sheet">sheet.xml</ks:DOCUMENT>
	<ks:DOCUMENT TYPE="IE" ID="Notes">notes.html</ks:DOCUMENT>
</ks:CATALOG>
XML
echo '<ks:OXSCENE xmlns:ks="http://www.orvane.com/kestrane"/>' > "$work/src/scene.xml"
echo '<PLOVER/>' > "$work/src/sheet.xml"
echo '<html/>' > "$work/src/notes.html"
"$package3d" pack "$work/src" "$work/in.3D" > /dev/null
"$run" repack "$work/in.3D" "$work/out.3D" --rename Scene=Front --set Front:Zoom=2 --remove Notes
"$run" list "$work/out.3D"
# Python's zipfile reads the written package whole, with its comment.
if command -v python3 > /dev/null; then
  python3 -c "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None and z.comment == b'3Dv1.0'" \
    "$work/out.3D" || echo "zipfile refuses out.3D"
fi
set +e
"$run" repack "$work/out.3D" "$work/again.3D" --remove Nobody | sed 's/^/refused: /'
"$run" repack "$work/out.3D" 2> /dev/null
echo "usage: $?"
