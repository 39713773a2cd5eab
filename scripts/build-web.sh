#!/usr/bin/env bash
# Installs Debian's emscripten if missing and builds the page into build-web/site: index.html,
# the viewer's .js and .wasm, and the demo scene. Serve that folder with any static file server.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh emscripten cmake ninja-build libcli11-dev
# emscripten's JavaScript optimizer finds Debian's acorn module there, whichever Node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j "$(nproc)"
echo "The page is in build-web/site: python3 -m http.server -d build-web/site 8000, then open http://127.0.0.1:8000/"
