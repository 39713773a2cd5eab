#!/usr/bin/env bash
# Fitted scenes stay legible on white: every drawn pixel has a contrast of at least 3:1 at each
# of several turns. The fixture's materials are as bright as a file can make them, so the same
# scene written with --triangles (the file's own colours) must fail the check.
# Usage: run-fit-legible.sh ASETOOL PICTURE_CHECK IN.ase
set -euo pipefail
asetool=$1 check=$2 input=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$asetool" fit "$input" "$work/fitted.ase" --center --scale-to 40 >/dev/null
for frames in 1 25 70 140; do
  "$asetool" render "$work/fitted.ase" -o "$work/turn-$frames.png" --frames "$frames"
  "$check" legible "$work/turn-$frames.png"
done

"$asetool" fit "$input" "$work/own-colours.ase" --center --scale-to 40 --triangles >/dev/null
"$asetool" render "$work/own-colours.ase" -o "$work/own-colours.png" --frames 25
if "$check" legible "$work/own-colours.png" >/dev/null; then
  echo "the fixture's own colours passed the check: it no longer tests anything"
  exit 1
fi
echo "passed: legible at every turn"
