#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, the sanitizer build
# (ASan + UBSan), the web page in a headless browser and a bounded fuzzing pass.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

echo "== release build and tests"
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build --output-on-failure -j "$(nproc)"

echo "== web build and browser test"
scripts/build-web.sh
dropped=../shared/corpus/real/blender249_vega_vehicle.ase
[ -f "$dropped" ] || { echo "(the shared corpus is absent: the dropped-file test skips)"; dropped=""; }
web/test/run.sh build/app/aseview $dropped

echo "== sanitizer build (ASan + UBSan) and tests"
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DASEVIEW_SANITIZE=ON -DASEVIEW_BENCH=OFF
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

if [ -x fuzz/run.sh ]; then
  echo "== bounded fuzzing"
  fuzz/run.sh "${ASEVIEW_FUZZ_SECONDS:-60}"
fi
