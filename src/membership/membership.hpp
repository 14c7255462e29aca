#pragma once
// The one way the writers learn which polygons contain which points: the
// labels of a block of points, or the runs of a grid column. Behind it stand
// the fast paths (the cell table, the double-precision line filter, the
// bisection of a column) and, wherever one cannot be had, InternoPol itself,
// which every path agrees with point for point.

#include "membership/cell_table.hpp"
#include "membership/line_filter.hpp"
#include "polygons/polygon.hpp"
#include "sets/grid_axis.hpp"
#include "sets/point_sets.hpp"

// The grid points of one column (fixed X) that a convex polygon contains.
//
// For a fixed x each edge line's value (a*x + b*y) + c, rounded step by step,
// is monotone in y, and so is the line's rejection; the grid's Y values
// increase. Each line therefore accepts a prefix or a suffix of the column,
// and the polygon accepts their intersection: one run of consecutive Y
// indices. Its ends are found by bisection with InternoPol's own arithmetic,
// so the run holds exactly the points that InternoPol accepts.
struct ColumnRun {
    int begin;  // first Y index inside
    int end;    // one past the last; begin == end when none is inside
};

// ys: the column's n increasing Y values.
// REQUIRES: the polygon carries its lines; n >= 1.
ColumnRun columnRun(const Poligono* polygon, double x, const double* ys, int n);

class Membership {
public:
    // masks() covers this many polygons.
    static constexpr int kMaskPolygons = 32;

    // Whether the cell table is worth building: for stored points, looked up
    // at random, it is; a grid's columns are labelled by their runs.
    enum class Cells { Table, NoTable };

    // Never fails: what cannot be had is done by InternoPol.
    // REQUIRES: the polygons carry their lines; polygons is their count; the
    // list outlives the object.
    Membership(const Poligono* head, int polygons, Cells cells);

    int polygons() const { return polygons_; }

    // Which fast paths could be had, so that a test knows what it exercises.
    bool filtered() const { return filtered_; }
    bool tabled() const { return tabled_; }

    // Bit p of masks[k] = InternoPol(polygon p, block point k), for any count.
    // REQUIRES: polygons() <= kMaskPolygons.
    void masks(const PointBlock& block, unsigned* masks) const;

    // inside[k] = InternoPol(polygon p, block point k), for any count.
    void row(int p, const PointBlock& block, unsigned char* inside) const;

    // runs[p]: the Y indices of the grid column at x that polygon p contains.
    // REQUIRES: runs has room for polygons() runs.
    void columnRuns(double x, const GridAxis& ys, ColumnRun* runs) const;

private:
    const Poligono* polygon(int p) const;
    void settle(const PointBlock& block, unsigned* masks, int testShift) const;

    const Poligono* head_;
    int polygons_;
    LineFilter filter_;
    bool filtered_;
    CellTable table_;
    bool tabled_;
};
