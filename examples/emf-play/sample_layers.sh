#!/usr/bin/env bash
# sample_layers.sh SDK_IMPORT EMF_PLAY SHEET DIR: the sample importer's
# layers, written by sdk-import --emf, are played by emf-play with no record
# skipped; where emf2svg-conv and rsvg-convert are installed, each picture's
# ink agrees with theirs within 2 pixels both ways (at least 0.95). The
# sample's lines are partly white, which shows as no ink on white.
set -euo pipefail
sdk_import=$1 emf_play=$2 sheet=$3 dir=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$dir" && mkdir -p "$dir"
"$sdk_import" "$sheet" --emf "$dir" >/dev/null
shopt -s nullglob
layers=("$dir"/*.emf)
((${#layers[@]})) || { echo "sample_layers: sdk-import wrote no layer" >&2; exit 1; }
oracle=1
command -v emf2svg-conv >/dev/null && command -v rsvg-convert >/dev/null || oracle=0
for emf in "${layers[@]}"; do
  counts=$("$emf_play" --size 800x566 --records "$emf" "${emf%.emf}.png")
  echo "$(basename "$emf"): $counts"
  [[ $counts == *" skipped 0" && $(wc -l <<<"$counts") -eq 1 ]] || { echo "records were skipped" >&2; exit 1; }
  ((oracle)) || continue
  emf2svg-conv -p -i "$emf" -o "${emf%.emf}.svg" -w 800 -h 566 >/dev/null
  rsvg-convert -w 800 -h 566 -b white -o "${emf%.emf}-theirs.png" "${emf%.emf}.svg"
  agreement=$(python3 "$here/ink_agreement.py" "${emf%.emf}.png" "${emf%.emf}-theirs.png")
  echo "  $agreement"
  python3 - "$agreement" <<'PY'
import sys
f = sys.argv[1].split()
ink_ours, ink_theirs, a, b = int(f[1]), int(f[2]), float(f[4]), float(f[6])
# A layer drawn in white only shows no ink on white to either renderer.
sys.exit(0 if (ink_ours == 0) == (ink_theirs == 0) and a >= 0.95 and b >= 0.95 else 1)
PY
done
((oracle)) || echo "emf2svg-conv or rsvg-convert missing: the layers were not compared"
