#!/usr/bin/env bash
# With no display at all and headless not asked for, set-up fails: the viewer must end at once
# with status 5 (E_FAIL's low byte) without opening zz.ase, and print nothing: no display library
# may complain either (XDG_RUNTIME_DIR is unset too). zz.ase is a named pipe without a writer, so
# opening it would block until the timeout.
# Usage: run-no-display.sh VIEWER
set -euo pipefail
viewer=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/zz.ase"
cd "$work"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR -u ASEVIEW_HEADLESS \
  -u ASEVIEW_WINDOWED -u ASEVIEW_FRAMES -u ASEVIEW_SCREENSHOT timeout 20 "$viewer" \
  >"$work/out" 2>"$work/err" || status=$?
[ "$status" -ne 124 ] || { echo "FAILED: the viewer blocked (it opened zz.ase)"; exit 1; }
[ "$status" -eq 5 ] || { echo "FAILED: status $status, expected 5"; exit 1; }
if [ -s "$work/out" ] || [ -s "$work/err" ]; then
  echo "FAILED: the viewer printed something:"
  cat "$work/out" "$work/err"
  exit 1
fi
echo "passed: status 5, nothing printed, and zz.ase never opened"
