#!/usr/bin/env bash
# What showing a scene costs: runs the viewer on a private X server (Xvfb, 1024 x 768, no GPU)
# windowed and full screen for N frames each and prints its CPU use and frame rate.
# Usage: scripts/measure-cpu.sh [FRAMES (default 600)] [VIEWER (default build/app/aseview)]
#
# CPU is the viewer process's user + system time over its wall time, as a percentage of one
# core, in the steady state; the X server's share is printed apart.
# The figures depend on whatever else runs on the machine: the load average is printed too.
set -euo pipefail
cd "$(dirname "$0")/.."

frames=${1:-600}
viewer=$(realpath "${2:-build/app/aseview}")
scene=$PWD/demo/zz.ase
[ -x "$viewer" ] || { echo "no viewer at $viewer (scripts/build.sh build first)"; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/install-deps.sh installs it)"; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to descriptor 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset ASEVIEW_HEADLESS ASEVIEW_SCREENSHOT SDL_VIDEODRIVER
cp "$scene" "$work/zz.ase"

ticks_per_second=$(getconf CLK_TCK)
# User + system clock ticks of process $1 (fields 14 and 15 of /proc/PID/stat, after the name).
cpu_ticks() {
  local fields
  read -ra fields <<<"$(sed 's/^.*) //' "/proc/$1/stat")"
  echo $((fields[11] + fields[12]))
}

# Runs the viewer for $2 frames in mode $1; prints "wall user+system server" in seconds.
run_viewer() {
  local windowed=0 server_before server_after wall user system
  [ "$1" = windowed ] && windowed=1
  server_before=$(cpu_ticks "$xvfb_pid")
  TIMEFORMAT='%R %U %S'
  { time env -C "$work" ASEVIEW_WINDOWED=$windowed ASEVIEW_FRAMES="$2" "$viewer" \
    >"$work/viewer.log" 2>&1; } 2>"$work/times" || {
    echo "the viewer failed ($1)" >&2
    cat "$work/viewer.log" >&2
    return 1
  }
  server_after=$(cpu_ticks "$xvfb_pid")
  read -r wall user system <"$work/times"
  echo "$wall $(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" \
    "$(awk -v t="$((server_after - server_before))" -v hz="$ticks_per_second" 'BEGIN { print t / hz }')"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Steady state: a run of one frame (start-up and the first picture) is taken from a run of"
echo "$frames frames; CPU is a percentage of one core."
printf '%-12s %10s %12s %10s %12s\n' mode "frames/s" "viewer CPU" "X server" "start-up s"
for mode in windowed fullscreen; do
  read -r wall1 cpu1 server1 < <(run_viewer "$mode" 1)
  read -r wall cpu server < <(run_viewer "$mode" "$frames")
  awk -v mode="$mode" -v n="$frames" -v w1="$wall1" -v c1="$cpu1" -v s1="$server1" \
    -v w="$wall" -v c="$cpu" -v s="$server" 'BEGIN {
      span = w - w1
      printf "%-12s %10.1f %11.1f%% %9.1f%% %12.2f\n", mode, (n - 1) / span,
        100 * (c - c1) / span, 100 * (s - s1) / span, w1 }'
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
