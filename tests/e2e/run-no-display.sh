#!/usr/bin/env bash
# With no display at all and headless not asked for, set-up fails: the viewer must end at once
# with status 5 (E_FAIL's low byte) without opening zz.ase. zz.ase is a named pipe without a
# writer, so opening it would block until the timeout.
# Usage: run-no-display.sh VIEWER
set -euo pipefail
viewer=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/zz.ase"
cd "$work"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ASEVIEW_HEADLESS -u ASEVIEW_WINDOWED \
  -u ASEVIEW_FRAMES -u ASEVIEW_SCREENSHOT timeout 20 "$viewer" || status=$?
[ "$status" -ne 124 ] || { echo "FAILED: the viewer blocked (it opened zz.ase)"; exit 1; }
[ "$status" -eq 5 ] || { echo "FAILED: status $status, expected 5"; exit 1; }
echo "passed: status 5 and zz.ase never opened"
