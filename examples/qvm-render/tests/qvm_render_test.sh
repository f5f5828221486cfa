#!/usr/bin/env bash
# The checks of qvm-render, one case per ctest entry:
#   qvm_render_test.sh CASE QVM_DUMP QVM_RENDER QVM_RENDER_CHECK WORK_FOLDER
# sample      the project's sample gives a 1024x768 PNG with the model at
#             the centre and the background in the corners
# grid        a grid written by qvm-dump --write-grid renders as well
# text        a text file: the importer's error, exit 1, no PNG
# truncated   a QVM file cut short: the same
# size        a malformed --size: exit 1, no PNG
# unwritable  an output folder that does not exist: exit 1, no PNG
# overwrite   an output that is the input (the same name, a link to it, a
#             roundabout path): refused, the input left as it was
# markups     the sample with a markup file: drawn, listed (type, user id,
#             label text as JSON), a rejected element reported, the list
#             written as XML that xmllint accepts and that reads back the same
# unopened    an input that does not open (missing, a folder, a name not
#             in UTF-8): the cause, the file named once, exit 1, no PNG
set -u
case_name=$1 dump=$2 render=$3 check=$4 work=$5/$1
rm -rf "$work" && mkdir -p "$work" || exit 1
out=$work/out.png

fail() { echo "FAIL ($case_name): $*" >&2; exit 1; }

render_ok() { "$render" "$@" || fail "qvm-render $*"; }

# Runs qvm-render with the arguments; it must fail with a message matching
# $1 on stderr and leave no output file (nor a temporary one beside it).
expect_refusal() {
  local pattern=$1; shift
  "$render" "$@" 2>"$work/stderr" && fail "qvm-render $* succeeded"
  [ "$?" -eq 1 ] || fail "qvm-render $* did not exit with status 1"
  grep -Eq "$pattern" "$work/stderr" || fail "stderr '$(cat "$work/stderr")' does not match '$pattern'"
  [ "$(find "$work" -name 'out.png*' | wc -l)" -eq 0 ] || fail "qvm-render $* left an output file"
  echo "refused as expected: $(cat "$work/stderr")"
}

"$dump" --write "$work/sample.qvm" || fail "qvm-dump --write"
case $case_name in
  sample)
    render_ok "$work/sample.qvm" "$out"
    "$check" "$out" 1024 768 || fail "the sample image" ;;
  grid)
    "$dump" --write-grid 8 "$work/grid.qvm" || fail "qvm-dump --write-grid"
    "$dump" "$work/grid.qvm" | grep -q "triangles 128" || fail "the grid has not 2 x 8 x 8 triangles"
    render_ok --size 96x64 "$work/grid.qvm" "$out"
    "$check" "$out" 96 64 || fail "the grid image" ;;
  text)
    echo "solid nothing" >"$work/model.qvm"
    expect_refusal '^qvm-render: importer error [0-9-]+: .+' "$work/model.qvm" "$out" ;;
  truncated)
    head -c $(( $(stat -c %s "$work/sample.qvm") / 2 )) "$work/sample.qvm" >"$work/cut.qvm"
    expect_refusal '^qvm-render: importer error [0-9-]+: .+' "$work/cut.qvm" "$out" ;;
  size)
    for size in 0x10 10 10x 10x-2 20000x10 axb; do
      expect_refusal "^qvm-render: bad size" --size "$size" "$work/sample.qvm" "$out"
    done ;;
  unwritable)
    "$render" "$work/sample.qvm" "$work/no/such/folder/out.png" 2>"$work/stderr" && fail "wrote into a missing folder"
    grep -q "^qvm-render: $work/no/such/folder/out.png: " "$work/stderr" || fail "stderr: $(cat "$work/stderr")" ;;
  overwrite)
    cp "$work/sample.qvm" "$work/kept.qvm"
    ln -s "$work/sample.qvm" "$work/link.png"
    for output in "$work/sample.qvm" "$work/link.png" "$work/../overwrite/sample.qvm"; do
      "$render" "$work/sample.qvm" "$output" 2>"$work/stderr" && fail "qvm-render wrote over its input as $output"
      grep -q "^qvm-render: $output: is the input file" "$work/stderr" || fail "stderr: $(cat "$work/stderr")"
      cmp -s "$work/sample.qvm" "$work/kept.qvm" || fail "the input changed when written as $output"
    done ;;
  markups)
    cat >"$work/in.xml" <<'EOF_XML'
<?xml version="1.0" encoding="UTF-8"?>
<ks:MARKUPS xmlns:ks="http://www.orvane.com/kestrane">
  <ks:MARKUP TYPE="distance" ID="d&lt;1&amp;&quot;" DECIMALS="1">
    <ks:FIRST>0 0 0</ks:FIRST><ks:SECOND>3 4 0</ks:SECOND><ks:POSITION>1 1 0</ks:POSITION>
  </ks:MARKUP>
  <MARKUP TYPE="sparkle" ID="x"/>
  <MARKUP TYPE="Distance" ID="d2" DTYPE="AlongX" UNITS=" in">
    <FIRST>0 0 0</FIRST><SECOND>25.4 1 0</SECOND><POSITION>1 2 0</POSITION>
  </MARKUP>
  <ks:MARKUP TYPE="2PtDraftAngle" ID="a1" DIRECTION="Z" ATYPE="Degree">
    <ks:FIRST>1 0 1</ks:FIRST><ks:SECOND>0 0 0</ks:SECOND><ks:POSITION>1 0 2</ks:POSITION>
  </ks:MARKUP>
  <ks:MARKUP TYPE="3ptangle" ID="a2" ATYPE="DegreeMinSec">
    <ks:FIRST>1 0 0</ks:FIRST><ks:SECOND>0 1 0</ks:SECOND><ks:VERTEX>0 0 0</ks:VERTEX><ks:POSITION>1 1 0</ks:POSITION>
  </ks:MARKUP>
  <ks:MARKUP TYPE="3ptcircle" ID="c1" DTYPE="Radius" DECIMALS="1">
    <ks:POINT1>10 0 0</ks:POINT1><ks:POINT2>0 10 0</ks:POINT2><ks:POINT3>-10 0 0</ks:POINT3><ks:POSITION>0 0 5</ks:POSITION>
  </ks:MARKUP>
  <ks:MARKUP TYPE="note" ID="n1" NTYPE="WithPoint">
    <ks:POINT>0 0 0</ks:POINT><ks:POSITION>1 1 1</ks:POSITION><ks:TEXT>Check this</ks:TEXT>
  </ks:MARKUP>
  <ks:MARKUP TYPE="note2d" ID="s1">
    <ks:POSITION>0.1 0.9</ks:POSITION><ks:TEXT>On screen</ks:TEXT>
  </ks:MARKUP>
  <ks:MARKUP TYPE="vertex" ID="v1" DECIMALS="1">
    <ks:POINT>1 2 3</ks:POINT><ks:POSITION>2 2 2</ks:POSITION>
  </ks:MARKUP>
  <ks:MARKUP TYPE="freeedge" ID="f1" PTYPE="Center">
    <ks:POSITION>12 0 5</ks:POSITION>
    <ks:EDGEPOINTS><ks:POINT3D>0 0 5</ks:POINT3D><ks:POINT3D>10 0 5</ks:POINT3D><ks:POINT3D>10 10 5</ks:POINT3D>
      <ks:POINT3D>0 10 5</ks:POINT3D><ks:POINT3D>0 0 5</ks:POINT3D></ks:EDGEPOINTS>
  </ks:MARKUP>
</ks:MARKUPS>
EOF_XML
    "$render" --size 200x150 --markups "$work/in.xml" --markups-out "$work/out.xml" --print-markups \
      "$work/sample.qvm" "$out" >"$work/list" 2>"$work/stderr" || fail "qvm-render with markups: $(cat "$work/stderr")"
    "$check" "$out" 200 150 || fail "the image with markups"
    grep -q 'markup 2 (TYPE "sparkle") rejected' "$work/stderr" || fail "stderr: $(cat "$work/stderr")"
    tab=$(printf '\t')
    cat >"$work/expected" <<EOF_LIST
distance${tab}d<1&"${tab}"D=5.0 mm"
distance${tab}d2${tab}"Dx=1.00 in"
2PtDraftAngle${tab}a1${tab}"ß=45.00°  Z-Axes"
3ptangle${tab}a2${tab}"ß=90°0'0\\" "
3ptcircle${tab}c1${tab}"[0.0,0.0,0.0]\\nR=10.0 mm"
note${tab}n1${tab}"Check this"
note2d${tab}s1${tab}"On screen"
vertex${tab}v1${tab}"[ 1.0, 2.0, 3.0] mm"
FreeEdge${tab}f1${tab}"[5.00,5.00,5.00] mm"
EOF_LIST
    cmp -s "$work/list" "$work/expected" || fail "list: $(cat "$work/list")"
    xmllint --noout "$work/out.xml" || fail "xmllint refused the written markups"
    grep -q '<!--Markup List-->' "$work/out.xml" || fail "no Markup List comment"
    render_ok --size 200x150 --markups "$work/out.xml" --print-markups "$work/sample.qvm" "$work/again.png" >"$work/again"
    cmp -s "$work/list" "$work/again" || fail "read back: $(cat "$work/again")" ;;
  measures)
    cat >"$work/in.xml" <<'EOF_XML'
<?xml version="1.0" encoding="UTF-8"?>
<ks:MARKUPS xmlns:ks="http://www.orvane.com/kestrane">
  <ks:MARKUP TYPE="boundbox" ID="box"><ks:GEOMETRY>//Bracket assembly/Pin</ks:GEOMETRY></ks:MARKUP>
  <ks:MARKUP TYPE="massproperties" ID="v"><ks:GEOMETRY>//Bracket assembly/Pin</ks:GEOMETRY><ks:POSITION>0 0 0</ks:POSITION></ks:MARKUP>
  <ks:MARKUP TYPE="massproperties" ID="a" PTYPE="Surface"><ks:GEOMETRY>//Bracket assembly/Pin</ks:GEOMETRY><ks:POSITION>0 0 0</ks:POSITION></ks:MARKUP>
  <ks:MARKUP TYPE="massproperties" ID="c" PTYPE="CenterMass"><ks:GEOMETRY>//Bracket assembly/Pin</ks:GEOMETRY><ks:POSITION>0 0 0</ks:POSITION></ks:MARKUP>
</ks:MARKUPS>
EOF_XML
    render_ok --size 200x150 --volume-precision 2 --markups "$work/in.xml" --print-markups "$work/sample.qvm" "$work/m.png" \
      >"$work/list"
    printf '%s\n' 'boundbox	box	"[Dx=16.00 mm][Dy=16.00 mm][Dz=30.00 mm]"' 'massproperties	v	"Volume = 5992.45 mm³"' \
      'massproperties	a	"Surface = 1905.09  mm²"' 'massproperties	c	"Center Of Mass = [50.00,40.00,15.00] mm"' \
      >"$work/expected"
    cmp -s "$work/list" "$work/expected" || fail "list: $(cat "$work/list")"
    # A coarser sampling gives another volume.
    render_ok --size 200x150 --volume-precision 0 --markups "$work/in.xml" --print-markups "$work/sample.qvm" "$work/m.png" \
      >"$work/coarse"
    grep -q 'Volume = 5993.47 mm' "$work/coarse" || fail "coarse: $(cat "$work/coarse")"
    expect_refusal "^qvm-render: bad volume precision '5': expected 0 to 4\$" --volume-precision 5 "$work/sample.qvm" "$out" ;;
  unopened)
    mkdir "$work/folder.qvm"
    while IFS='|' read -r input shown cause; do
      expect_refusal "^qvm-render: importer error 4: $shown: did not open: $cause\$" "$input" "$out"
    done <<EOF_CASES
$work/absent.qvm|$work/absent.qvm|the file does not exist
$work/folder.qvm|$work/folder.qvm|it is a folder, not a file
$work/bad$(printf '\377').qvm|$work/bad.+\.qvm|the name is not valid UTF-8
EOF_CASES
    ;;
  *) fail "no such case" ;;
esac
echo "ok ($case_name)"
