#pragma once
// The fast SNNS writer: the same file as writePlainSnns, byte for byte, from
// tables made once per file and in chunks formatted on several threads. It
// pays for sets of a chunk or more.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

// Writes baseName + ".pat" as writePlainSnns does (plain_writers.hpp).
// REQUIRES: the polygons carry their lines; polygons is their count; the set
// has `patterns` points.
WriteOutcome writeFastSnns(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                           const GridPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writeFastSnns(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                           const DrawnPoints& points, WriteProgress* progress = nullptr);
