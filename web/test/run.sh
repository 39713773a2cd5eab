#!/usr/bin/env bash
# The browser test: installs chromium and the test's npm packages if missing, then drives the
# page in build-web/site with chromium headless. Needs the desktop viewer for the reference
# pictures. Usage: web/test/run.sh DESKTOP_VIEWER [CORPUS_FILE]
set -euo pipefail
cd "$(dirname "$0")/../.."
viewer=$(realpath "$1")
corpus=${2:+$(realpath "$2")}

scripts/install-deps.sh chromium
command -v npm >/dev/null || scripts/install-deps.sh npm

# The packages go beside the build, not into the checkout; the lock file pins every version.
work=build-web/browser-test
mkdir -p "$work"
cp web/test/package.json web/test/package-lock.json web/test/browser-test.mjs "$work"/
if ! cmp -s web/test/package-lock.json "$work/node_modules/.package-lock.json.installed" 2>/dev/null; then
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
  cp web/test/package-lock.json "$work/node_modules/.package-lock.json.installed"
fi
cd "$work"
exec node browser-test.mjs ../site "$viewer" . ${corpus:+"$corpus"}
