#pragma once
// The membership table of a whole training grid: one row of n bytes per
// polygon, in list order, filled before the MATLAB script's first target
// block, with the no-polygon flags cleared for every pattern some polygon
// contains.

#include "membership/membership.hpp"
#include "sets/point_sets.hpp"

// table[p * n + k] = InternoPol(polygon p, grid pattern k) for the first n
// patterns of the grid walk, and flags[k] = 0 wherever one of them is 1.
// REQUIRES: table holds polygons * n zeroed bytes; flags holds n bytes.
void fillGridTable(const Membership& membership, const GridPoints& grid, int n, unsigned char* table,
                   unsigned char* flags);
