#!/usr/bin/env bash
# `aseview FILE` on every real file of the shared corpus, headless, at frame 1 and frame 120:
# each picture must show a drawing centred in the view and spanning 40% of its width or height.
# The pictures stay in KEEP (when given) for looking at. Skips (77) without the corpus.
# Usage: run-corpus-views.sh VIEWER PICTURE_CHECK CORPUS_DIR [KEEP]
set -uo pipefail
viewer=$1 check=$2 corpus=$3 keep=${4:-}

[ -d "$corpus" ] || { echo "skipped: no corpus at $corpus"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "$keep" ] && mkdir -p "$keep"

failures=0
for file in "$corpus"/*.ase; do
  name=$(basename "$file" .ase)
  for frames in 1 120; do
    picture="$work/$name-$frames.png"
    ASEVIEW_HEADLESS=1 ASEVIEW_FRAMES=$frames ASEVIEW_SCREENSHOT="$picture" \
      timeout 60 "$viewer" "$file" 2>"$work/said.txt"
    status=$?
    if [ "$status" -ne 0 ]; then
      echo "FAILED $name at frame $frames: status $status: $(cat "$work/said.txt")"
      failures=$((failures + 1))
      continue
    fi
    if ! verdict=$("$check" fills "$picture"); then
      echo "FAILED $name at frame $frames: $verdict"
      failures=$((failures + 1))
    else
      echo "ok $name at frame $frames: $verdict"
    fi
    [ -n "$keep" ] && cp "$picture" "$keep/"
  done
done
[ "$failures" -eq 0 ] || { echo "$failures pictures failed"; exit 1; }
echo "passed: every corpus file drawn centred and filling the view at frames 1 and 120"
