#pragma once
// Tables the values of one axis of the training grid, the same values
// GridCursor walks, for the paths that look at a whole column at once; and
// walks the grid's columns from any pattern on over those tables.

#include <cstddef>

#include "common/allocation.hpp"
#include "sets/grid_walk.hpp"
#include "sets/point_sets.hpp"

class GridAxis {
public:
    // Axes longer than this are not tabled; their writers walk the grid point
    // by point.
    static constexpr int kMaxTabled = 1 << 20;

    // Tables the n values 0, step, 2 step ... as the walk sums them. Returns
    // false when n is outside [2, kMaxTabled] or the table cannot be had; the
    // axis is then unusable.
    bool build(int n) {
        n_ = 0;
        if (n < 2 || n > kMaxTabled || !values_.allocate(static_cast<std::size_t>(n))) return false;
        AxisWalk walk(n);
        for (int j = 0; j < n; ++j, walk.advance()) values_[static_cast<std::size_t>(j)] = walk.value();
        n_ = n;
        return true;
    }

    int size() const { return n_; }
    const double* values() const { return values_.get(); }
    double operator[](int j) const { return values_[static_cast<std::size_t>(j)]; }

private:
    int n_ = 0;
    Scratch<double> values_;
};

// Holds the axes of a grid whose columns are walked from any pattern: the Y
// axis is tabled, the X axis tabled where it is short enough, else walked.
struct GridColumns {
    GridPoints grid{};
    GridAxis xs;  // empty where the X axis is walked
    GridAxis ys;

    // Returns false when the Y axis cannot be tabled; the X axis may be
    // missing.
    bool build(const GridPoints& points) {
        grid = points;
        xs.build(points.nx);
        return ys.build(points.ny);
    }

    // Tells whether a run may start inside the grid at no cost: without the X
    // table a walk there sums X from the first column.
    bool xTabled() const { return xs.size() != 0; }
};

// Walks the grid column by column from pattern `first` on, keeping the column,
// the row, and the column's X value, from the table or summed as it goes.
class ColumnWalk {
public:
    // REQUIRES: columns built; 0 <= first < nx * ny.
    ColumnWalk(const GridColumns& columns, int first)
        : columns_(columns), column_(first / columns.grid.ny), row_(first % columns.grid.ny), walk_(columns.grid.nx) {
        if (!columns.xTabled()) {
            for (int skipped = 0; skipped < column_; ++skipped) walk_.advance();
        }
    }

    int column() const { return column_; }
    int row() const { return row_; }
    // Returns how many rows of the column are left from row() on.
    int rowsLeft() const { return columns_.grid.ny - row_; }
    // REQUIRES: column() < nx.
    double x() const { return columns_.xTabled() ? columns_.xs[column_] : walk_.value(); }

    // Moves on by count rows; past the column's last row, to the next
    // column's first. True when a new column was entered.
    // REQUIRES: count <= rowsLeft().
    bool advance(int count) {
        row_ += count;
        if (row_ < columns_.grid.ny) return false;
        row_ = 0;
        ++column_;
        if (!columns_.xTabled()) walk_.advance();
        return true;
    }

private:
    const GridColumns& columns_;
    int column_;
    int row_;
    AxisWalk walk_;
};
