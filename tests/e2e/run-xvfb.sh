#!/usr/bin/env bash
# The viewer full screen on a private X server (Xvfb): a screenshot of the screen must show the
# objects and the count; other keys must not end it; then Escape, F12 or the window system's
# close (WM_DELETE_WINDOW) must end it with status 0.
# Usage: run-xvfb.sh VIEWER PICTURE_CHECK SEND_WINDOW_CLOSE SCENE escape|f12|close
set -euo pipefail
viewer=$1 check=$2 send_close=$3 scene=$4 mode=$5

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || {
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  }
done

work=$(mktemp -d)
xvfb_pid=""
viewer_pid=""
# Ends one of our own background processes by its id: politely, then for certain.
stop() {
  kill "$1" 2>/dev/null || return 0
  timeout 5 tail --pid="$1" -f /dev/null || kill -9 "$1" 2>/dev/null || true
}
cleanup() {
  [ -z "$viewer_pid" ] || stop "$viewer_pid"
  [ -z "$xvfb_pid" ] || stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  for log in "$work"/*.log; do [ -f "$log" ] && { echo "--- $log"; cat "$log"; }; done
  exit 1
}

# Waits up to $2 tenths of a second for the command $1 to succeed.
wait_for() {
  local tries=$2
  until eval "$1"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

running() { kill -0 "$viewer_pid" 2>/dev/null; }

# Xvfb chooses a free display number itself and writes it to descriptor 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for '[ -s "$work/display" ]' 100 || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
unset ASEVIEW_HEADLESS ASEVIEW_WINDOWED ASEVIEW_FRAMES ASEVIEW_SCREENSHOT SDL_VIDEODRIVER

cp "$scene" "$work/zz.ase"
(cd "$work" && exec "$viewer") >"$work/viewer.log" 2>&1 &
viewer_pid=$!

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

timeout 20 tail --pid="$viewer_pid" -f /dev/null || fail "the viewer did not end after $mode"
status=0
wait "$viewer_pid" || status=$?
viewer_pid=""
[ "$status" -eq 0 ] || fail "the viewer ended with status $status after $mode, expected 0"
echo "passed: the screen showed the scene, other keys were ignored, $mode ended it with 0"
