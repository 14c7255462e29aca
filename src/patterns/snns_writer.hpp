#pragma once
// The SNNS pattern definition file, version 1.4.

#include <string>

#include "patterns/point_sets.hpp"
#include "patterns/write_outcome.hpp"
#include "polygons/polygon.hpp"

// Writes baseName + ".pat" with the header announcing `patterns` and one line
// per point, labelled against every polygon of the list.
WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const GridPoints& points);
WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const DrawnPoints& points);
