/*
 * Tables one axis with the running sum GridCursor uses, so equal sizes give equal doubles.
 */
#include "patterns/training_grid.hpp"

std::vector<double> axisValues(int n) {
    std::vector<double> values(static_cast<std::size_t>(n));
    const long double step = gridStep(n);
    double value = 0.0;
    for (double& stored : values) {
        stored = value;
        value = nextGridValue(value, step);
    }
    return values;
}
