#pragma once
// The regular training grid over the unit square, corners included: X outer,
// Y inner, each coordinate the running sum of its step 1/(n - 1).

#include <vector>

// The step is formed with a 64-bit significand and added in the same
// precision; the sum is rounded to double where it is stored. Nothing is
// recomputed as i/(n - 1).
inline long double gridStep(int n) { return 1.0L / (n - 1); }
inline double nextGridValue(double value, long double step) { return static_cast<double>(value + step); }

// The n values of one axis. The walk goes by count: for large n the running
// sum drifts past any bound near 1, and a walk that stopped on a bound would
// yield one value too few or too many.
std::vector<double> axisValues(int n);

// Walks the grid point by point; copies resume from where they were taken.
class GridCursor {
public:
    GridCursor(int nx, int ny) : ny_(ny), stepX_(gridStep(nx)), stepY_(gridStep(ny)) {}

    double x() const { return x_; }
    double y() const { return y_; }

    void advance() {
        if (++j_ < ny_) {
            y_ = nextGridValue(y_, stepY_);
            return;
        }
        j_ = 0;
        y_ = 0.0;
        x_ = nextGridValue(x_, stepX_);
    }

private:
    int ny_;
    long double stepX_;
    long double stepY_;
    int j_ = 0;
    double x_ = 0.0;
    double y_ = 0.0;
};
