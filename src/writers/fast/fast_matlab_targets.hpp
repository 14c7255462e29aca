#pragma once
// Declares the fast writer's target blocks of a MATLAB script, "T%d = [rows
// ];": one row of digits per polygon, then the no-polygon row.

#include "files/text_sink.hpp"
#include "membership/membership.hpp"
#include "sets/grid_axis.hpp"
#include "sets/point_blocks.hpp"
#include "sets/point_sets.hpp"
#include "writers/fast/fast_matlab_layout.hpp"

// Each block's memberships are found as the block is written, from the grid
// columns' runs or from the labels of the block's points, so that nothing of
// the set is kept between the input and the target blocks. Either way writes
// any run of consecutive blocks, so that a file can be formatted in pieces.

namespace matlab {

// Writes the grid's target blocks (training variant), from its axes.
class GridTargetBlocks {
public:
    // REQUIRES: columns built; columns and membership outlive the object.
    GridTargetBlocks(const GridColumns& columns, const Membership& membership)
        : columns_(columns), membership_(membership) {}

    // Writes blocks first .. end - 1 of the grid's nx * ny patterns.
    // REQUIRES: first == 0 unless the X axis is tabled, or a run from inside
    // the grid pays for summing X from the first column.
    void write(TextSink& file, int first, int end) const;

private:
    const GridColumns& columns_;
    const Membership& membership_;
};

// Writes blocks first .. end - 1 of n patterns, their points the next ones of
// blocks, labelled here: the test variant, or the training variant for a grid
// whose Y axis cannot be tabled.
void writePointTargetBlocks(TextSink& file, PointBlocks& blocks, int n, int first, int end,
                            const Membership& membership, Variant variant);

}  // namespace matlab
