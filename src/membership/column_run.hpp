#pragma once
// Finds one convex polygon's run of a grid column by bisection over its edge
// lines with InternoPol's own arithmetic.

#include "polygons/polygon.hpp"

// Returns the grid points of one column (fixed X) that a convex polygon
// contains.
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

// Returns the run of the column at x that polygon contains; ys holds the
// column's n increasing Y values.
// REQUIRES: the polygon carries its lines; n >= 1.
ColumnRun columnRun(const Poligono* polygon, double x, const double* ys, int n);
