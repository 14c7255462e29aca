#pragma once
// ScriviMatlab, the MATLAB pattern script of a set: the input and target
// matrices cut into blocks of 100 patterns, joined in groups of 200 blocks,
// in a training variant (matrices P and T) and a test variant (tst.P and
// tst.T), as writePlainMatlab defines it (plain_writers.hpp), by the fast
// writer where the set fills a chunk.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

// The training variant, for the grid. flags: the caller's n zeroed bytes,
// the writer's working storage; on return flags[k] is pattern k's no-polygon
// output. OutOfMemory when the membership table cannot be allocated; the
// incomplete script is then abandoned.
// REQUIRES: the polygons carry their lines; polygons is their count.
WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const GridPoints& points, unsigned char* flags,
                          WriteProgress* progress = nullptr);

// The test variant, for stored points; flags as above. With up to 8 polygons
// a flag byte holds its pattern's memberships (bit p for polygon p) from the
// pattern's input block to its target block.
WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const DrawnPoints& points, unsigned char* flags,
                          WriteProgress* progress = nullptr);
