#pragma once
// The fast MATLAB writer, both variants: the same script as writePlainMatlab,
// byte for byte, from tables made once per file and in chunks of blocks
// formatted on several threads. It pays for sets of a chunk or more.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

// The training variant, for the grid, as writePlainMatlab writes it
// (plain_writers.hpp), flags and OutOfMemory included.
// REQUIRES: the polygons carry their lines; polygons is their count; flags
// holds n zeroed bytes.
WriteOutcome writeFastMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                             const GridPoints& points, unsigned char* flags, WriteProgress* progress = nullptr);

// The test variant, for stored points, as writePlainMatlab writes it. With up
// to 8 polygons a flag byte holds its pattern's memberships (bit p for
// polygon p) from the pattern's input block to its target block; on return
// it is the pattern's no-polygon output, as in the plain writer.
WriteOutcome writeFastMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                             const DrawnPoints& points, unsigned char* flags, WriteProgress* progress = nullptr);
