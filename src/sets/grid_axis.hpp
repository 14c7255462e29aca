#pragma once
// The values of one axis of the training grid, in a table: the same values
// GridCursor walks, for the paths that look at a whole column at once.

#include <cstddef>

#include "common/allocation.hpp"
#include "sets/grid_walk.hpp"

class GridAxis {
public:
    // Axes longer than this are not tabled: their writers walk the grid point
    // by point.
    static constexpr int kMaxTabled = 1 << 20;

    // The n values 0, step, 2 step ... as the walk sums them. False when n is
    // outside [2, kMaxTabled] or the table cannot be had; the axis is then
    // unusable.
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
