#!/usr/bin/env bash
# asetool render of a fixed scene after a fixed number of frames must match the reviewed golden
# picture. Usage: run-golden.sh ASETOOL PICTURE_CHECK SCENE GOLDEN FRAMES
set -euo pipefail
asetool=$1 check=$2 scene=$3 golden=$4 frames=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

timeout 120 "$asetool" render "$scene" -o "$work/picture.png" --frames "$frames"
"$check" golden "$work/picture.png" "$golden"
echo "passed: matches $(basename "$golden")"
