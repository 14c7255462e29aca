#pragma once
// Holds a table over the unit square for up to 8 polygons: 256 x 256 cells,
// each marking the polygons that surely contain every point of the cell and
// those whose border may cross it, so that most points are labelled by one
// look-up and only those of crossed cells are tested further.
//
// A cell's verdict holds for its points, as follows.
// The value S of a line is linear
// in the point, so over a cell it lies between its values at the four
// corners. The extended evaluation that InternoPol compares differs from S by
// below r = 3.01 * 2^-64 * M (M = |a| + |b| + |c|; see line_filter.hpp), at
// a point as at a corner. A line therefore accepts the whole cell when the
// lowest extended corner value exceeds -1e-10 by 2r, and rejects it when the
// highest lies 2r below; r is taken as 2^-60 * M + 2^-90, which also covers
// the rounding of the comparison's bound. The corners are exact multiples of
// 2^-8, and a point's cell is floor(256 x), exactly, so the closed cell holds
// it.

#include <cstdint>

#include "common/allocation.hpp"
#include "membership/many_edge_cells.hpp"
#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

class CellTable {
public:
    static constexpr int kMaxPolygons = 8;

    // Returns false for more than kMaxPolygons polygons or when memory is
    // short; the table is then unusable. The polygons that many holds take
    // their cells from it.
    // REQUIRES: the polygons carry their lines.
    bool build(PolygonView polygons, const ManyEdgeCells& many);

    // Stores the cells of block's points: bit p (p < testShift) is set when
    // polygon p surely contains the point, bit testShift + p when it must be
    // tested. A point outside [0, 1)^2 is marked for testing against every
    // polygon. Returns testShift: 4 with the one-byte cells of up to four
    // polygons, else 8.
    int lookUp(const PointBlock& block, unsigned* cells) const;

private:
    // The table has 256 cells an axis: one small enough to stay in cache
    // beside the output buffer while the points look it up at random gains
    // more than the twice as many points that finer cells would spare the
    // line tests.
    static constexpr int kCellBits = 8;
    static constexpr int kCells = 1 << kCellBits;  // per axis
    static constexpr int kCoarse = 16;             // fine cells per coarse cell, per axis
    // With up to 4 polygons the cells take one byte (test bits in the high
    // half), so that the table is half the size and more of it stays in cache.
    static constexpr int kMaxCompactPolygons = 4;

    void classify(const Poligono* polygon, int p, int coarseX, int coarseY);
    void copyCells(const ManyEdgeCells& many, int p);

    Scratch<std::uint16_t> cells_;  // inside bits in the low byte, test bits in the high byte
    Scratch<std::uint8_t> compactCells_;
    bool compact_ = false;
    int polygons_ = 0;
};
