#!/usr/bin/env bash
# `aseview FILE`: a strict-layout file shows pixel for pixel as `aseview` shows it as zz.ase; a
# file in another layout shows as `asetool fit` writes it; bad input, help and no display end
# with their statuses and words, before any window opens.
# Usage: run-file-mode.sh VIEWER ASETOOL PICTURE_CHECK STRICT_SCENE
set -uo pipefail
viewer=$1 asetool=$2 check=$3 strict=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Headless, 30 frames, picture to $1; the rest of the arguments go to the viewer.
view() {
  local picture=$1
  shift
  ASEVIEW_HEADLESS=1 ASEVIEW_FRAMES=30 ASEVIEW_SCREENSHOT="$picture" timeout 60 "$viewer" "$@"
}

mkdir -p "$work/plain"
cp "$strict" "$work/plain/zz.ase"
(cd "$work/plain" && view "$work/as-zz.png" 2>"$work/plain-said.txt") || fail "aseview as zz.ase"
[ -s "$work/plain-said.txt" ] && fail "aseview without FILE printed: $(cat "$work/plain-said.txt")"
cp "$strict" "$work/scene.ase"
view "$work/as-file.png" "$work/scene.ase" 2>"$work/said.txt" || fail "aseview FILE (strict)"
grep -qx "strict layout: shown as it stands" "$work/said.txt" || fail "strict message: $(cat "$work/said.txt")"
"$check" golden "$work/as-file.png" "$work/as-zz.png" || fail "strict FILE differs from zz.ase"

# Another layout (LF line ends): aseview IN shows what asetool fit IN OUT then aseview OUT shows.
tr -d '\r' <"$strict" >"$work/loose.ase"
view "$work/loose.png" "$work/loose.ase" 2>"$work/said.txt" || fail "aseview FILE (loose)"
grep -q "^fitted: " "$work/said.txt" || fail "fitted message: $(cat "$work/said.txt")"
"$asetool" fit "$work/loose.ase" "$work/fitted.ase" >/dev/null || fail "asetool fit"
view "$work/fitted.png" "$work/fitted.ase" 2>/dev/null || fail "aseview OUT"
"$check" golden "$work/loose.png" "$work/fitted.png" || fail "aseview IN differs from the fitted OUT"

# Bad input is found before any window opens: with no display at all the status is still the
# input's own, never 5.
mkdir -p "$work/folder"
printf '*3DSMAX_ASCIIEXPORT\t200\r\n' >"$work/faceless.ase"
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ASEVIEW_HEADLESS
           -u ASEVIEW_WINDOWED -u ASEVIEW_FRAMES -u ASEVIEW_SCREENSHOT)
while read -r expected what path; do
  status=0
  "${nodisplay[@]}" timeout 20 "$viewer" $path >"$work/out.txt" 2>"$work/err.txt" || status=$?
  [ "$status" -eq "$expected" ] || fail "$what: status $status, expected $expected"
  case $what in
    help) grep -q "Usage:" "$work/out.txt" || fail "help: no usage on stdout" ;;
    no-display)
      [ "$(grep -cx "no display: set DISPLAY, or ASEVIEW_HEADLESS=1" "$work/err.txt")" -eq 1 ] ||
        fail "no-display: $(cat "$work/err.txt")" ;;
    missing | folder) grep -qF "$path" "$work/err.txt" || fail "$what: file not named" ;;
    *) [ -s "$work/err.txt" ] || fail "$what: said nothing" ;;
  esac
done <<LIST
2 missing $work/missing.ase
2 folder $work/folder
1 faceless $work/faceless.ase
0 help --help
0 help -h
2 unknown-option --spin $work/scene.ase
5 no-display $work/scene.ase
LIST

[ "$failures" -eq 0 ] || exit 1
echo "passed: strict files as zz.ase, fitted files as asetool fit writes them, bad input and help"
