#pragma once
// ScriviSNNS, the SNNS pattern definition file (V1.4) of a set: a header,
// then one line per pattern with its inputs X and Y and its outputs, as
// writePlainSnns defines it (plain_writers.hpp), by the fast writer where
// the set fills a chunk.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

// Writes baseName + ".pat" with the header announcing `patterns` and one line
// per point, labelled against every polygon of the list.
// REQUIRES: the polygons carry their lines; polygons is their count; the set
// has `patterns` points.
WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const GridPoints& points, WriteProgress* progress = nullptr);
WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const DrawnPoints& points, WriteProgress* progress = nullptr);
