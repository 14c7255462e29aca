#pragma once
// The MATLAB pattern script: the input and target matrices cut into blocks of
// 100 patterns, joined in groups of 200 blocks.

#include <string>

#include "patterns/point_sets.hpp"
#include "patterns/write_outcome.hpp"
#include "polygons/polygon.hpp"

// The training variant (the grid; matrices P and T). The no-polygon flags are
// the caller's n zeroed bytes. OutOfMemory when the membership table cannot be
// allocated; the incomplete script is then removed.
WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const GridPoints& points, unsigned char* flags);

// The test variant (stored points; matrices tst.P and tst.T).
WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const DrawnPoints& points, unsigned char* flags);
