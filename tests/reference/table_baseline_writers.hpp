#pragma once
// Plain writers of the CSV, NumPy and svmlight files, one fprintf or fwrite
// per value, labelling every point with InternoPol: the reference the fast
// writers must match byte for byte, and the speed they are measured against.

#include <string>

#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

namespace baseline {

// Each writes `path` whole and returns false when the file cannot be created
// or written.
bool writeCsv(const std::string& path, int n, const Poligono* head, int polygons, const GridPoints& points);
bool writeCsv(const std::string& path, int n, const Poligono* head, int polygons, const DrawnPoints& points);
bool writeNpy(const std::string& path, int n, const Poligono* head, int polygons, const GridPoints& points);
bool writeNpy(const std::string& path, int n, const Poligono* head, int polygons, const DrawnPoints& points);
bool writeSvmlight(const std::string& path, int n, const Poligono* head, int polygons, const GridPoints& points);
bool writeSvmlight(const std::string& path, int n, const Poligono* head, int polygons, const DrawnPoints& points);

}  // namespace baseline
