#!/usr/bin/env bash
# The browser test: installs its driver (puppeteer-core, at the version the lock file pins) once
# into the web build folder, then plays the road in headless Chromium. Screenshots and the
# game's log go to BUILD/test-web/.
set -euo pipefail
build=${1:-build-web}
here=$(cd "$(dirname "$0")" && pwd)
driver="$build/test-driver"
mkdir -p "$driver"
if ! cmp -s "$here/package-lock.json" "$driver/package-lock.json" || [ ! -d "$driver/node_modules" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$driver/"
  (cd "$driver" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
node "$here/road.cjs" "$build/site" "$driver" "$build/test-web"
# The same page in a Spanish browser: the grown-ups' words follow navigator.languages.
node "$here/spanish.cjs" "$build/site" "$driver" "$build/test-web"
