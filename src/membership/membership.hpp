#pragma once
// Tells the writers which polygons contain which points, the one way they
// learn it: the labels of a block of points, or the runs of a grid column.
// Behind it stand the fast paths (the cell table, the double-precision line
// filter, the bisection of a column, and for polygons of many edges their
// edge trees and cells) and, wherever one cannot be had, InternoPol itself,
// which every path agrees with point for point.

#include "membership/cell_table.hpp"
#include "membership/column_run.hpp"
#include "membership/line_filter.hpp"
#include "membership/many_edge_cells.hpp"
#include "polygons/polygon.hpp"
#include "sets/grid_axis.hpp"
#include "sets/point_sets.hpp"

class Membership {
public:
    // masks() covers at most this many polygons.
    static constexpr int kMaskPolygons = 32;

    // Says whether the cell table is worth building: for stored points,
    // looked up at random, it is; a grid's columns are labelled by their runs.
    enum class Cells { Table, NoTable };

    // Builds the fast paths that can be had, and never fails: InternoPol does
    // what a fast path that cannot be had would.
    // REQUIRES: the polygons carry their lines; the list outlives the object.
    Membership(PolygonView polygons, Cells cells);

    int polygons() const { return polygons_.count; }

    // Tell which fast paths could be had, so that a test knows what it
    // exercises.
    bool filtered() const { return filtered_; }
    bool tabled() const { return tabled_; }
    // Tells whether polygon p is labelled through its edge tree and cells.
    bool heldByEdges(int p) const { return many_.holds(p); }

    // Sets bit p of masks[k] to InternoPol(polygon p, block point k), for any
    // count.
    // REQUIRES: polygons() <= kMaskPolygons.
    void masks(const PointBlock& block, unsigned* masks) const;

    // Sets inside[k] = InternoPol(polygon p, block point k), for any count.
    void row(int p, const PointBlock& block, unsigned char* inside) const;

    // Stores in runs[p] the Y indices of the grid column at x that polygon p
    // contains.
    // REQUIRES: runs has room for polygons() runs.
    void columnRuns(double x, const GridAxis& ys, ColumnRun* runs) const;

private:
    const Poligono* polygon(int p) const;
    void settle(const PointBlock& block, unsigned* masks, int testShift) const;
    bool inside(int p, double x, double y) const;

    PolygonView polygons_;
    // Holds the polygons of many edges, wherever their working storage could
    // be had; the filter takes the others.
    ManyEdgeCells many_;
    bool manyBuilt_;  // false when their storage was short
    LineFilter filter_;
    bool filtered_;
    CellTable table_;
    bool tabled_;
};
