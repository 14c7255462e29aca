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

// The whole grid's input blocks, from tables made once per file.
class GridInputBlocks {
public:
    // False when the Y axis cannot be tabled or its texts made.
    bool prepare(const GridPoints& grid);

    // Blocks first .. end - 1 of the grid's nx * ny patterns.
    // REQUIRES: prepared.
    void write(TextSink& file, int first, int end) const;

    // Whether the X values are tabled: without the table a run that starts
    // inside the grid walks X from the first column, so the grid is best
    // written in one run.
    bool xTabled() const { return xTabled_; }

private:
    GridPoints grid_{};
    GridAxis xs_;
    bool xTabled_ = false;
    GridAxis ys_;
    AxisTexts yTexts_;
};

// Blocks first .. end - 1 of n patterns, their points the next ones of
// blocks.
void writePointInputBlocks(TextSink& file, PointBlocks& blocks, int n, int first, int end);

}  // namespace matlab
