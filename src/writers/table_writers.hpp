#pragma once
// The pattern files of today's tools beside the SNNS and MATLAB ones: CSV
// (".csv"), the NumPy array (".npy") and svmlight (".svm"), their layouts
// stated in pattern_format/. Each holds the patterns of its set in the order
// the SNNS file holds them, labelled through the same membership.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

// Each writes baseName + its extension for `patterns` points, labelled
// against every polygon of the list, whole or not at all: by the plain writer
// below one chunk, else by the fast one.
// REQUIRES: the polygons carry their lines; polygons is their count (at
// least 1); the set has `patterns` points.
WriteOutcome writeCsvFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const GridPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writeCsvFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const DrawnPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writeNpyFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const GridPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writeNpyFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const DrawnPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writeSvmlightFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                               const GridPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writeSvmlightFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                               const DrawnPoints& points, WriteProgress* progress = nullptr);
