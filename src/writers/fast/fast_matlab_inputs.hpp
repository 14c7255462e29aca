#pragma once
// Declares the fast writer's input blocks of a MATLAB script, "P%d = [X values
// ;\n Y values ];", from the grid's axis texts or from any set's points.

#include "files/text_sink.hpp"
#include "sets/grid_axis.hpp"
#include "sets/point_blocks.hpp"
#include "sets/point_sets.hpp"
#include "text/axis_texts.hpp"

// Either way writes any run of consecutive blocks, so that a file can be
// formatted in pieces.

namespace matlab {

// Writes the whole grid's input blocks, from the grid's axes and the Y values'
// texts, made once per file.
class GridInputBlocks {
public:
    // Returns false when the Y values' texts cannot be made.
    // REQUIRES: columns built, and outliving the object.
    bool prepare(const GridColumns& columns);

    // Writes blocks first .. end - 1 of the grid's nx * ny patterns.
    // REQUIRES: prepared; first == 0 unless the X axis is tabled, or a run from
    // inside the grid pays for summing X from the first column.
    void write(TextSink& file, int first, int end) const;

private:
    const GridColumns* columns_ = nullptr;
    AxisTexts yTexts_;
};

// Writes blocks first .. end - 1 of n patterns, their points the next ones of
// blocks.
void writePointInputBlocks(TextSink& file, PointBlocks& blocks, int n, int first, int end);

}  // namespace matlab
