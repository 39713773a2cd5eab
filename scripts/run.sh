#!/usr/bin/env bash
# Installs what is missing, builds, and shows demo/zz.ase turning (Escape or F12 ends it).
# Without a display it renders headless and says where the picture is.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
viewer="$PWD/build/app/aseview"
picture="$PWD/build/zz.png"

cd demo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ -n "${ASEVIEW_HEADLESS:-}" ]; then
  exec "$viewer"
fi

echo "No display found (DISPLAY is not set). Rendering headless instead:"
echo "  ASEVIEW_HEADLESS=1 ASEVIEW_FRAMES=120 ASEVIEW_SCREENSHOT=$picture $viewer"
ASEVIEW_HEADLESS=1 ASEVIEW_FRAMES=120 ASEVIEW_SCREENSHOT="$picture" "$viewer"
echo "Open $picture to see the scene after 120 frames."
