#pragma once
// Plain writers of the four pattern files, one fprintf per value, labelling
// every point with InternoPol: the reference that the fast writers must match
// byte for byte, and the speed they are measured against.

#include <string>

#include "sets/point_sets.hpp"
#include "polygons/polygon.hpp"

namespace baseline {

// Each writes `path` whole with the given date text (ctime's, newline
// included) and returns false when the file cannot be created. The MATLAB
// writers use `flags` as ScriviMatlab does.
bool writeSnns(const std::string& path, const char* date, int n, const Poligono* head, int polygons,
               const GridPoints& points);
bool writeSnns(const std::string& path, const char* date, int n, const Poligono* head, int polygons,
               const DrawnPoints& points);
bool writeMatlab(const std::string& path, const char* date, int n, const Poligono* head, int polygons,
                 const GridPoints& points, unsigned char* flags);
bool writeMatlab(const std::string& path, const char* date, int n, const Poligono* head, int polygons,
                 const DrawnPoints& points, unsigned char* flags);

}  // namespace baseline
