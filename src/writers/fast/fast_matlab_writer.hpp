#pragma once
// The fast MATLAB writer, both variants: the same script as writePlainMatlab,
// byte for byte, from tables made once per file and in chunks of blocks
// formatted on several threads. It pays for sets of a chunk or more.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

// The training variant, for the grid, as writePlainMatlab writes it
// (plain_writers.hpp).
// REQUIRES: the polygons carry their lines; polygons is their count.
WriteOutcome writeFastMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                             const GridPoints& points, WriteProgress* progress = nullptr);

// The test variant, as writePlainMatlab writes it.
WriteOutcome writeFastMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                             const DrawnPoints& points, WriteProgress* progress = nullptr);
