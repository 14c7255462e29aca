#pragma once
// Declares the fast writer's pattern lines of an SNNS file, "X Y  d d ... d\n",
// laid out by grid columns between their label changes or by blocks of points.

#include <cstddef>

#include "files/text_sink.hpp"
#include "membership/membership.hpp"
#include "sets/grid_axis.hpp"
#include "sets/point_blocks.hpp"
#include "sets/point_sets.hpp"
#include "text/axis_texts.hpp"

// Either way writes any run of consecutive patterns, so that a file can be
// formatted in pieces.

// Returns the bytes of one line when both coordinates take 8 characters, as
// every value of the unit square does.
inline std::size_t snnsLineBytes(int polygons) { return 2 * 8 + 3 + 2 * static_cast<std::size_t>(polygons) + 2; }

// Writes the grid's lines column by column, from tables made once per file.
class GridColumnLines {
public:
    // Returns false when the Y axis cannot be tabled or its texts made.
    // REQUIRES: membership outlives the object.
    bool prepare(const GridPoints& grid, const Membership& membership);

    // Writes the lines of grid patterns [begin, end); where working storage
    // cannot be had, point by point.
    // REQUIRES: prepared; 0 <= begin <= end <= nx * ny.
    void write(TextSink& file, int begin, int end) const;

    // Tells whether the X values are tabled: without the table a run that
    // starts inside the grid walks X from the first column, so the grid is best
    // written in one run.
    bool xTabled() const { return xTabled_; }

private:
    GridPoints grid_{};
    const Membership* membership_ = nullptr;
    GridAxis xs_;
    bool xTabled_ = false;
    GridAxis ys_;
    AxisTexts yTexts_;
};

// Writes the lines of the next `patterns` points of blocks, any set.
void writePointLines(TextSink& file, PointBlocks& blocks, int patterns, const Membership& membership);
