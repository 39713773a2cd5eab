#!/usr/bin/env bash
# The viewer full screen on a private X server (Xvfb): a screenshot of the screen must show the
# objects and the count; other keys must not end it; then Escape, F12 or the window system's
# close (WM_DELETE_WINDOW) must end it with status 0.
# Usage: run-xvfb.sh VIEWER PICTURE_CHECK SEND_WINDOW_CLOSE SCENE escape|f12|close
set -euo pipefail
viewer=$1 check=$2 send_close=$3 scene=$4 mode=$5

needed_tools=import
source "$(dirname "$0")/../support/xvfb-session.sh"

running() { kill -0 "$viewer_pid" 2>/dev/null; }

start_xvfb
unset ASEVIEW_HEADLESS ASEVIEW_WINDOWED ASEVIEW_FRAMES ASEVIEW_SCREENSHOT SDL_VIDEODRIVER

cp "$scene" "$work/zz.ase"
(cd "$work" && exec "$viewer") >"$work/viewer.log" 2>&1 &
viewer_pid=$!
tracked_pids+=("$viewer_pid")

window=$(timeout 20 xdotool search --sync --limit 1 --pid "$viewer_pid") ||
  fail "no window appeared"
[ "$(xdotool getwindowname "$window")" = "Render Objects" ] || fail "the window is not titled Render Objects"
timeout 5 xdotool windowfocus --sync "$window" || true
sleep 1.5  # frames are drawn back to back; give the count time to show

import -window root "$work/screen.png" || fail "no screenshot of the screen"
"$check" scene "$work/screen.png" || fail "the screen does not show the scene"

xdotool key --delay 100 a F5 space Return
sleep 0.5
running || fail "another key ended the viewer"

case "$mode" in
  escape) xdotool key Escape ;;
  f12) xdotool key F12 ;;
  close) "$send_close" "$window" || fail "could not send the close request" ;;
  *) fail "unknown mode $mode" ;;
esac

wait_for_exit "$viewer_pid" 20 || fail "the viewer did not end after $mode"
[ "$status" -eq 0 ] || fail "the viewer ended with status $status after $mode, expected 0"
echo "passed: the screen showed the scene, other keys were ignored, $mode ended it with 0"
