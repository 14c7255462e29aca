#!/usr/bin/env bash
# Remakes doc/poligoni-plot.png, the picture in README.md: a 31 x 31 training
# grid and a test set of a fifth of it over tests/fixtures/three_polygons.pol,
# written by poligoni and drawn by poligoni-plot. Run after make, from
# anywhere; the test points are drawn anew from the clock each time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/${BUILD_DIR:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/tests/fixtures/three_polygons.pol" "$work/"
cd "$work"
printf 'c\nthree_polygons.pol\n31\n31\ns\ns\ntrain\ns\n0.2\ntest\nn\n' | "$build/poligoni" >/dev/null
"$build/src/plot/poligoni-plot" train.pat test.pat -p three_polygons.pol -o picture.png --size 640
cp picture.png "$root/doc/poligoni-plot.png"
