#pragma once
// The pattern lines of an SNNS file, "X Y  d d ... d\n", in the two ways they
// are laid out: by grid columns, between the changes of their labels, and by
// blocks of points of any set.

#include "files/pattern_file.hpp"
#include "membership/membership.hpp"
#include "sets/point_blocks.hpp"
#include "sets/point_sets.hpp"

// The lines of the grid, column by column. False, with nothing written, when
// an axis cannot be tabled or working storage cannot be had.
bool writeGridColumnLines(PatternFile& file, const GridPoints& grid, const Membership& membership);

// The lines of the next `patterns` points of blocks, any set.
void writePointLines(PatternFile& file, PointBlocks& blocks, int patterns, const Membership& membership);
