#pragma once
// Decides membership for the polygons with many edges: each polygon's lines
// stand in an edge tree, and a table of cells over the unit square says where
// the polygon surely contains every point, surely none, or must be asked
// point by point.
// With these a point costs one look-up or a walk through a few blocks, and a
// grid column its two ends, whatever the number of vertices.

#include <cstdint>

#include "membership/column_run.hpp"
#include "membership/edge_tree.hpp"
#include "polygons/polygon.hpp"

namespace edge_cell_seams {
// Sets each sixteenth's budget of blocks to this many from now on, as a test
// seam; 0 restores the usual one. Production code never sets it.
void setBudget(long blocks) noexcept;
}  // namespace edge_cell_seams

class ManyEdgeCells {
public:
    // Polygons with more edge lines than this are held here; the others are
    // left to the paths that try every line.
    static constexpr int kManyLines = 64;

    ManyEdgeCells() = default;
    ~ManyEdgeCells();
    ManyEdgeCells(const ManyEdgeCells&) = delete;
    ManyEdgeCells& operator=(const ManyEdgeCells&) = delete;

    // Returns false when memory is short; then no polygon is held.
    // REQUIRES: the polygons carry their lines.
    bool build(PolygonView polygons);

    // Tells whether polygon p (from 0, in list order) is held here. A list
    // without such polygons holds none and takes no storage.
    bool holds(int p) const { return p < polygons_ && slots_[static_cast<std::size_t>(p)] >= 0; }

    // Returns InternoPol(polygon p, x, y) != 0, for any point.
    // REQUIRES: holds(p).
    bool inside(int p, double x, double y) const;

    // Returns the Y indices of the column at x that polygon p contains, the
    // same run that columnRun finds.
    // REQUIRES: holds(p); ys holds n >= 1 increasing values.
    ColumnRun columnRun(int p, double x, const double* ys, int n) const;

    // Returns what polygon p's cells say of the square
    // [i, i + 1] x [j, j + 1] / side.
    // REQUIRES: holds(p); side is a power of two; 0 <= i, j < side.
    EdgeTree::Verdict square(int p, int i, int j, int side) const;

    // Returns the bytes of polygon p's working storage, its tree and cells.
    // REQUIRES: holds(p).
    std::size_t bytes(int p) const;

private:
    // The cells are 1 / side wide on each axis; those of the last row and
    // column reach to kReach, so that a grid's last values, summed a little
    // past 1, fall in them.
    static constexpr double kReach = 1 + 0x1p-20;
    enum Cell : std::uint8_t { kOutside = 0, kInside = 1, kAsk = 2 };
    // The cells of each sixteenth of the square may look at this many blocks
    // per edge line and per cell of a side, so that however the lines
    // lie the cells cost linear time. Past it the cells left are asked point
    // by point. A circle of 100,000 vertices takes a hundredth of it, the
    // flat sides of a rounded square of 3000 vertices a third.
    static constexpr long kBlocksPerLine = 64;
    static constexpr long kBlocksPerSideCell = 64;

    struct Held {
        EdgeTree tree;
        Scratch<std::uint8_t> cells;  // column after column: cells[i * side + j]
        int side = 0;
    };

    bool fill(Held& held);
    void classify(Held& held, int size, int i, int j, long& budget);
    const Held& held(int p) const { return held_[static_cast<std::size_t>(slots_[static_cast<std::size_t>(p)])]; }
    static bool insideHeld(const Held& held, double x, double y);

    Scratch<int> slots_;   // per polygon: its place in held_, or -1
    Scratch<Held> held_;   // constructed in place, heldCount_ of them
    int heldCount_ = 0;
    int polygons_ = 0;
};
