#pragma once
// The SNNS pattern definition file, version 1.4: a header, then one line per
// pattern with its inputs X and Y and its outputs.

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
