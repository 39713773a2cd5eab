#!/usr/bin/env bash
# asetool render's exit statuses: 0 for a picture written (one frame by default; a stopped read
# draws the viewer's empty scene), 2 for a usage error or a file that cannot be read or written,
# and then no picture. Usage: run-render-cases.sh ASETOOL PICTURE_CHECK SCENE STOPPED_SCENE
set -uo pipefail
asetool=$1 check=$2 scene=$3 stopped=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS DESCRIPTION ARGS...: runs asetool render ARGS and compares its exit status.
expect() {
  local want=$1 what=$2
  shift 2
  rm -f "$work/out.png"
  timeout 60 "$asetool" render "$@" >"$work/log" 2>&1
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAILED: $what: status $got, expected $want"
    cat "$work/log"
    failures=$((failures + 1))
  elif [ "$want" -ne 0 ] && [ -e "$work/out.png" ]; then
    echo "FAILED: $what: a picture was written all the same"
    failures=$((failures + 1))
  fi
}

expect 0 "one frame by default" "$scene" -o "$work/out.png"
"$check" scene "$work/out.png" || failures=$((failures + 1))
expect 0 "a stopped read" "$stopped" -o "$work/out.png" --frames 2
"$check" empty "$work/out.png" || failures=$((failures + 1))
expect 0 "options before the file" --frames 3 -o "$work/out.png" "$scene"

expect 2 "no arguments"
expect 2 "no output" "$scene"
expect 2 "-o without a name" "$scene" -o
expect 2 "zero frames" "$scene" -o "$work/out.png" --frames 0
expect 2 "negative frames" "$scene" -o "$work/out.png" --frames -3
expect 2 "frames not a number" "$scene" -o "$work/out.png" --frames 2x
expect 2 "two scene files" "$scene" "$scene" -o "$work/out.png"
expect 2 "a missing scene file" "$work/missing.ase" -o "$work/out.png"
expect 2 "an output that cannot be written" "$scene" -o "$work/no-such-folder/out.png"

[ "$failures" -eq 0 ] || exit 1
echo "passed: every case ended with its expected status"
