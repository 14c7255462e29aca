#!/usr/bin/env bash
# Remakes doc/poligoni-web.png, the screenshot in README.md: the page in
# headless Chromium with tests/fixtures/three_polygons.pol loaded and the
# preview of its 31 x 31 grid and test set, taken by the browser test's own
# code. Run after make, from anywhere.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/${BUILD_DIR:-build}
cd "$root/tests/web"
/usr/bin/python3 browser_test.py "$build/src/web/poligoni-web" "$build/poligoni" "$root/tests/fixtures" \
  --screenshot "$root/doc/poligoni-web.png"
