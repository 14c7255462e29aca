#pragma once
// ScriviMatlab, the MATLAB pattern script of a set: the input and target
// matrices cut into blocks of 100 patterns, joined in groups of 200 blocks,
// in a training variant (matrices P and T) and a test variant (tst.P and
// tst.T), as writePlainMatlab defines it (plain_writers.hpp), by the fast
// writer where the set fills a chunk.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

// The training variant, for the grid.
// REQUIRES: the polygons carry their lines; polygons is their count.
WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const GridPoints& points, WriteProgress* progress = nullptr);

// The test variant, for the test points, drawn once for the input blocks and
// again from their seed for the target blocks.
WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const DrawnPoints& points, WriteProgress* progress = nullptr);
