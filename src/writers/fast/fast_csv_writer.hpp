#pragma once
// The fast CSV writer: the same file as writePlainCsv, byte for byte, from
// tables made once per file and in chunks formatted on several threads. It
// pays for sets of a chunk or more.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

// Writes baseName + ".csv" as writePlainCsv does (plain_table_writers.hpp).
WriteOutcome writeFastCsv(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const GridPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writeFastCsv(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const DrawnPoints& points, WriteProgress* progress = nullptr);
