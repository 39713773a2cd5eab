#!/usr/bin/env bash
# The viewer without a window system, in a folder holding SCENE as zz.ase: 120 frames, then the
# platform closes it. It must end with 0, and its last picture must pass the check: "scene"
# (objects and the count) or "empty" (a stopped read: white with the count).
# Usage: run-headless.sh VIEWER PICTURE_CHECK SCENE scene|empty
set -euo pipefail
viewer=$1 check=$2 scene=$3 expect=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$scene" "$work/zz.ase"
cd "$work"

status=0
ASEVIEW_HEADLESS=1 ASEVIEW_FRAMES=120 ASEVIEW_SCREENSHOT="$work/last.png" \
  timeout 120 "$viewer" || status=$?
[ "$status" -eq 0 ] || { echo "FAILED: the viewer ended with status $status, expected 0"; exit 1; }
"$check" "$expect" "$work/last.png"
echo "passed: exit 0, the picture shows the $expect check's content"
