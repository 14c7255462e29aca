#pragma once
// The fast NumPy writer: the same file as writePlainNpy, byte for byte, from
// tables made once per file and in chunks formatted on several threads. It
// pays for sets of a chunk or more.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

// Writes baseName + ".npy" as writePlainNpy does (plain_table_writers.hpp).
WriteOutcome writeFastNpy(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const GridPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writeFastNpy(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const DrawnPoints& points, WriteProgress* progress = nullptr);
