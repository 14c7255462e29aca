#pragma once
// The input blocks of a MATLAB script, "P%d = [X values ;\n Y values ];": by
// the grid's tabled axis texts, or a block of points of any set at a time.
// Each sets the no-polygon flag of every pattern it writes to 1.

#include "files/pattern_file.hpp"
#include "membership/membership.hpp"
#include "sets/point_blocks.hpp"
#include "sets/point_sets.hpp"

namespace matlab {

// The blocks of the whole grid. False, with nothing written, when its Y axis
// cannot be tabled.
// REQUIRES: flags holds nx * ny bytes.
bool writeGridInputBlocks(PatternFile& file, const GridPoints& grid, unsigned char* flags);

// The blocks of the next n points of blocks. With keep, each pattern's flag
// byte takes its memberships instead (bit p for polygon p), found here where
// the points' codes are at hand.
// REQUIRES: flags holds n bytes; keep, if given, has at most 8 polygons.
void writePointInputBlocks(PatternFile& file, PointBlocks& blocks, int n, unsigned char* flags,
                           const Membership* keep);

}  // namespace matlab
