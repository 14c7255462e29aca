#pragma once
// The fast writer's target blocks of a MATLAB script, "T%d = [rows ];": one
// row of digits per polygon, then the no-polygon row. Each block's
// memberships are found as the block is written, from the grid columns' runs
// or from the labels of the block's points, so nothing of the set is kept
// between the input and the target blocks. Either writes any run of
// consecutive blocks, so that a file can be formatted in pieces.

#include "files/text_sink.hpp"
#include "membership/membership.hpp"
#include "sets/grid_axis.hpp"
#include "sets/point_blocks.hpp"
#include "sets/point_sets.hpp"
#include "writers/matlab_layout.hpp"

namespace matlab {

// The grid's target blocks (training variant), from its tabled Y axis.
class GridTargetBlocks {
public:
    // False when the Y axis cannot be tabled.
    // REQUIRES: membership outlives the object.
    bool prepare(const GridPoints& grid, const Membership& membership);

    // Blocks first .. end - 1 of the grid's nx * ny patterns.
    // REQUIRES: prepared; first == 0 unless xTabled().
    void write(TextSink& file, int first, int end) const;

    // Whether the X values are tabled: without the table a run that starts
    // inside the grid walks X from the first column, so the grid is best
    // written in one run.
    bool xTabled() const { return xTabled_; }

private:
    GridPoints grid_{};
    const Membership* membership_ = nullptr;
    GridAxis xs_;
    bool xTabled_ = false;
    GridAxis ys_;
};

// Blocks first .. end - 1 of n patterns, their points the next ones of
// blocks, labelled here: the test variant, or the training variant for a
// grid whose Y axis cannot be tabled.
void writePointTargetBlocks(TextSink& file, PointBlocks& blocks, int n, int first, int end,
                            const Membership& membership, Variant variant);

}  // namespace matlab
