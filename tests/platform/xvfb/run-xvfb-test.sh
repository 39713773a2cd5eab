#!/usr/bin/env bash
# Runs the display probe on a private X server (Xvfb): the window must appear at the expected
# size, keys sent with xdotool must reach the window procedure as WM_KEYDOWN, the pointer must
# end hidden and the screenshot must be written. Usage: run-xvfb-test.sh PROBE fullscreen|windowed
set -euo pipefail
probe=$1
mode=$2

source "$(dirname "$0")/../../support/xvfb-session.sh"

start_xvfb
unset ASEVIEW_HEADLESS ASEVIEW_FRAMES ASEVIEW_WINDOWED
[ "$mode" = windowed ] && export ASEVIEW_WINDOWED=1
export ASEVIEW_SCREENSHOT="$work/screenshot.png"

"$probe" "$work/ready" >"$work/probe.log" 2>&1 &
probe_pid=$!
tracked_pids+=("$probe_pid")
wait_for '[ -e "$work/ready" ] || ! kill -0 $probe_pid 2>/dev/null' 150 || fail "the probe did not get ready"
kill -0 "$probe_pid" 2>/dev/null || fail "the probe ended early"

window=$(timeout 10 xdotool search --sync --limit 1 --name '^aseview$') || fail "no window appeared"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
expected=1024x768
[ "$mode" = windowed ] && expected=640x480
[ "$geometry" = "$expected" ] || fail "window is $geometry, expected $expected"

timeout 5 xdotool windowfocus --sync "$window" || true
xdotool mousemove --window "$window" 40 40 mousemove --window "$window" 60 50
sleep 0.3
xdotool key --delay 100 F5 a Escape

wait_for_exit "$probe_pid" 30 || fail "the probe did not end"
cat "$work/probe.log"
[ "$status" -eq 0 ] || fail "the probe reported failures (exit $status)"
[ "$(head -c 4 "$work/screenshot.png" 2>/dev/null | tail -c 3)" = "PNG" ] || fail "no screenshot written"
echo "passed: $mode window $geometry"
