#pragma once
// The fast writer's input blocks of a MATLAB script, "P%d = [X values ;\n Y
// values ];": by the grid's tabled axis texts, or a block of points of any set
// at a time. Either writes any run of consecutive blocks, so that a file can
// be formatted in pieces.

#include "files/text_sink.hpp"
#include "sets/grid_axis.hpp"
#include "sets/point_blocks.hpp"
#include "sets/point_sets.hpp"
#include "text/axis_texts.hpp"

namespace matlab {

// The whole grid's input blocks, from the grid's axes and the Y values'
// texts, made once per file.
class GridInputBlocks {
public:
    // False when the Y values' texts cannot be made.
    // REQUIRES: columns built, and outliving the object.
    bool prepare(const GridColumns& columns);

    // Blocks first .. end - 1 of the grid's nx * ny patterns.
    // REQUIRES: prepared; first == 0 unless the X axis is tabled, or a run
    // from inside the grid pays for summing X from the first column.
    void write(TextSink& file, int first, int end) const;

private:
    const GridColumns* columns_ = nullptr;
    AxisTexts yTexts_;
};

// Blocks first .. end - 1 of n patterns, their points the next ones of
// blocks.
void writePointInputBlocks(TextSink& file, PointBlocks& blocks, int n, int first, int end);

}  // namespace matlab
