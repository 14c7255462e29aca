#pragma once
// The two sets as poligoni writes them, made in memory for a training with
// no file in between: the grid walked as the writers walk it, the test
// points drawn as they draw them, each labelled through Membership. A set
// larger than a training holds (training_settings.hpp) keeps its evenly
// spaced sample only, so that no more is taken than is trained on.

#include "pattern_reading/pattern_set.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// The training grid of nx by ny points labelled by the polygons. False when
// memory runs out; set is then empty.
// REQUIRES: the polygons carry their lines; nx, ny >= 2 and nx * ny fits an int.
bool makeGridSet(const PolygonList& polygons, int nx, int ny, PatternSet& set);

// The test set's points labelled by the polygons. False when memory runs
// out; set is then empty.
// REQUIRES: the polygons carry their lines.
bool makeDrawnSet(const PolygonList& polygons, const TestSet& test, PatternSet& set);
