#pragma once
// Walks the regular training grid over the unit square, corners included: X
// outer, Y inner, each coordinate the running sum of its step 1/(n - 1).
// Every writer and every table of grid values takes its values from here.

#include "common/floating_point.hpp"

// Returns the grid's step, formed with a 64-bit significand and added in the
// same precision; the sum is rounded to double where it is stored. Nothing is
// recomputed as i/(n - 1).
// REQUIRES: n >= 2.
inline long double gridStep(int n) { return 1.0L / (n - 1); }
inline double nextGridValue(double value, long double step) { return static_cast<double>(value + step); }

// Walks one axis value by value from 0.
class AxisWalk {
public:
    // REQUIRES: n >= 2.
    explicit AxisWalk(int n) : step_(gridStep(n)) {}
    double value() const { return value_; }
    void advance() { value_ = nextGridValue(value_, step_); }
    void restart() { value_ = 0.0; }

private:
    long double step_;
    double value_ = 0.0;
};

// Walks the grid point by point, by count: for large n the running sum drifts
// past any bound near 1, so the caller stops after nx * ny points rather than
// on a value. Copies resume from where they were taken.
class GridCursor {
public:
    // REQUIRES: nx >= 2, ny >= 2.
    GridCursor(int nx, int ny) : x_(nx), y_(ny), ny_(ny) {}

    double x() const { return x_.value(); }
    double y() const { return y_.value(); }

    void advance() {
        if (++j_ < ny_) {
            y_.advance();
            return;
        }
        j_ = 0;
        y_.restart();
        x_.advance();
    }

    // Stores the next count points in xs and ys and moves past them.
    void take(int count, double* xs, double* ys) {
        for (int k = 0; k < count; ++k, advance()) {
            xs[k] = x();
            ys[k] = y();
        }
    }

private:
    AxisWalk x_;
    AxisWalk y_;
    int ny_;
    int j_ = 0;
};
