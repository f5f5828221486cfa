#!/bin/sh
# The objects hosting the real reader control (the product's registration
# names it) as Word and PowerPoint activate and deactivate them: the viewer
# made with the window and ended by deactivation, the questions asked (a
# document the viewer could not open leaves the workspace on another name),
# and the PowerPoint hide verb asking nothing and keeping its viewer.
set -eu
container=$1
dir=$(mktemp -d)
export TMPDIR="$dir"
trap 'rm -rf "$dir"' EXIT
printf 'not a model' > "$dir/notes.3D"
printf 'no document' > "$dir/notes.txt"
check() {  # FILE LINE...: each LINE present, in this order
  file=$1; shift
  awk -v want="$(printf '%s\n' "$@")" 'BEGIN { n = split(want, w, "\n"); i = 1 } $0 == w[i] { i++ } END { exit i <= n }' "$file" \
    || { echo "expected in order:"; printf '  %s\n' "$@"; echo "got:"; cat "$file"; exit 1; }
}

# Without a document: the viewer comes and goes, nothing is asked. Its
# application starts whole inside the object's host window (the kit's
# controls it makes by name there are found).
"$container" --new --verb -5 --wait 300 --state --answer yes --verb -3 --state > "$dir/empty.txt" 2> "$dir/empty.err"
check "$dir/empty.txt" "verb -5 0x00000000" "viewer 1" "verb -3 0x00000000" "viewer 0" "saveobject 0"
! grep -q "^asked" "$dir/empty.txt"
! grep -q "did not start" "$dir/empty.err" || { cat "$dir/empty.err"; exit 1; }

# The first Open comes from the load timer with the document's path; the
# workspace then bears that name and has no changes: nothing is asked,
# nothing saved again, and the viewer is ended.
"$container" --new --embed "$dir/notes.3D" --verb -5 --wait 300 --state --answer yes --verb -3 --state \
  > "$dir/same.txt"
check "$dir/same.txt" "viewer 1" "workspace $dir/notes.3D" "saveobject 1" "verb -3 0x00000000" "viewer 0" \
  "saveobject 1"
! grep -q "^asked" "$dir/same.txt"

# A document the viewer cannot open leaves the workspace on another name:
# the Word object asks at the hide verb; Yes with no active document
# refreshes and saves nothing.
"$container" --new --embed "$dir/notes.txt" --verb -5 --wait 300 --answer yes --verb -3 --state > "$dir/word.txt"
check "$dir/word.txt" "asked You have loaded new file, Do you want continue?" "verb -3 0x00000000" \
  "curfile $dir/notes.txt" "viewer 0" "saveobject 1"
[ "$(grep -c '^asked' "$dir/word.txt")" -eq 1 ]

# The PowerPoint object's hide verb asks nothing and keeps the viewer; its
# deactivation at the end of the run asks.
"$container" --class Orvane.Reader.PPT --new --embed "$dir/notes.txt" --verb -5 --wait 300 --verb -3 --state \
  > "$dir/ppt.txt"
check "$dir/ppt.txt" "verb -3 0x00000000" "viewer 1" "asked You have loaded new file, Do you want continue?"
[ "$(grep -c '^asked' "$dir/ppt.txt")" -eq 1 ]
echo "hosting ok"
