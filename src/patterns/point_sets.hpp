#pragma once
// The points of a pattern set in writing order.

#include "patterns/training_grid.hpp"

// The training grid of nx by ny points.
struct GridPoints {
    int nx;
    int ny;
};

// Stored points (the test set), pattern i being (x[i], y[i]).
struct DrawnPoints {
    const double* x;
    const double* y;
};

// Walks stored points as GridCursor walks the grid.
class DrawnCursor {
public:
    explicit DrawnCursor(const DrawnPoints& points) : x_(points.x), y_(points.y) {}
    double x() const { return *x_; }
    double y() const { return *y_; }
    void advance() {
        ++x_;
        ++y_;
    }

private:
    const double* x_;
    const double* y_;
};

inline GridCursor cursorOf(const GridPoints& grid) { return GridCursor(grid.nx, grid.ny); }
inline DrawnCursor cursorOf(const DrawnPoints& points) { return DrawnCursor(points); }
