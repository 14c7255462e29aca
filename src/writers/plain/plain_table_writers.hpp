#pragma once
// The plain writers of the CSV, NumPy and svmlight files, the definition of
// each: every value written in the order the file holds it, printf-style,
// every point labelled with InternoPol. Sets below one chunk are written by
// them; the fast writers (writers/fast/) are held to them byte for byte.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

// Each writes baseName + its extension for `patterns` points of the set,
// through the one file replacement, whole or not at all.
// REQUIRES: the polygons carry their lines; polygons is their count (at
// least 1); the set has `patterns` points.
WriteOutcome writePlainCsv(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                           const GridPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writePlainCsv(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                           const DrawnPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writePlainNpy(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                           const GridPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writePlainNpy(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                           const DrawnPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writePlainSvmlight(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                                const GridPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writePlainSvmlight(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                                const DrawnPoints& points, WriteProgress* progress = nullptr);
