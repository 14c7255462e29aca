#!/usr/bin/env bash
# Remakes doc/poligoni-learn.png, the decision regions in README.md: a 60 x 60
# training grid and a test set of half as many points over
# tests/fixtures/three_polygons.pol, written by poligoni and learned by
# poligoni-learn with its defaults. Run after make, from anywhere.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/${BUILD_DIR:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/tests/fixtures/three_polygons.pol" "$work/shapes.pol"
cd "$work"
"$build/poligoni" -p shapes.pol -g 60x60 -f snns --train tr --test te --fraction 0.5 --seed 1
"$build/src/learn/poligoni-learn" tr.pat te.pat -p shapes.pol --net shapes -o regions.png --size 640
cp regions.png "$root/doc/poligoni-learn.png"
