// The values of a grid axis, summed as the grid walk sums them.
#include "sets/grid_axis.hpp"

#include "sets/grid_walk.hpp"

bool GridAxis::build(int n) {
    n_ = 0;
    if (n < 2 || n > kMaxTabled || !values_.allocate(static_cast<std::size_t>(n))) return false;
    AxisWalk walk(n);
    for (int j = 0; j < n; ++j, walk.advance()) values_[static_cast<std::size_t>(j)] = walk.value();
    n_ = n;
    return true;
}
