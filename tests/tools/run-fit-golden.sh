#!/usr/bin/env bash
# A real file brought to the viewer's layout by asetool fit (the view's defaults) and rendered
# must match the reviewed golden picture. Skips (77) where the shared corpus is absent.
# Usage: run-fit-golden.sh ASETOOL PICTURE_CHECK IN.ase GOLDEN FRAMES
set -euo pipefail
asetool=$1 check=$2 input=$3 golden=$4 frames=$5

if [ ! -f "$input" ]; then
  echo "skipped: no shared corpus file $input"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$asetool" fit "$input" "$work/fitted.ase" >/dev/null
"$asetool" check "$work/fitted.ase"
timeout 120 "$asetool" render "$work/fitted.ase" -o "$work/picture.png" --frames "$frames"
"$check" golden "$work/picture.png" "$golden"
echo "passed: matches $(basename "$golden")"
