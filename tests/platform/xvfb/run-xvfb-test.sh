#!/usr/bin/env bash
# Runs the display probe on a private X server (Xvfb): the window must appear at the expected
# size, keys sent with xdotool must reach the window procedure as WM_KEYDOWN, the pointer must
# end hidden and the screenshot must be written. Usage: run-xvfb-test.sh PROBE fullscreen|windowed
set -euo pipefail
probe=$1
mode=$2

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIP: Xvfb or xdotool is not installed (scripts/install-deps.sh installs them)"
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=""
probe_pid=""
# Ends one of our own background processes by its id: politely, then for certain.
stop() {
  kill "$1" 2>/dev/null || return 0
  timeout 5 tail --pid="$1" -f /dev/null || kill -9 "$1" 2>/dev/null || true
}
cleanup() {
  [ -z "$probe_pid" ] || stop "$probe_pid"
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

# Xvfb chooses a free display number itself and writes it to descriptor 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for '[ -s "$work/display" ]' 100 || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

unset ASEVIEW_HEADLESS ASEVIEW_FRAMES ASEVIEW_WINDOWED
[ "$mode" = windowed ] && export ASEVIEW_WINDOWED=1
export ASEVIEW_SCREENSHOT="$work/screenshot.png"

"$probe" "$work/ready" >"$work/probe.log" 2>&1 &
probe_pid=$!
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

status=0
timeout 30 tail --pid="$probe_pid" -f /dev/null || fail "the probe did not end"
wait "$probe_pid" || status=$?
probe_pid=""
cat "$work/probe.log"
[ "$status" -eq 0 ] || fail "the probe reported failures (exit $status)"
[ "$(head -c 4 "$work/screenshot.png" 2>/dev/null | tail -c 3)" = "PNG" ] || fail "no screenshot written"
echo "passed: $mode window $geometry"
