#pragma once
// The points of a pattern set in writing order: the training grid, walked as
// it is written, or stored points (the test set).

#include <cstdint>

#include "sets/grid_walk.hpp"

// The training grid of nx by ny points.
struct GridPoints {
    int nx;
    int ny;
};

// Stored points, pattern i being (x[i], y[i]).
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

// A cursor over either kind of set, for the paths that walk any set point by point.
inline GridCursor cursorOf(const GridPoints& grid) { return GridCursor(grid.nx, grid.ny); }
inline DrawnCursor cursorOf(const DrawnPoints& points) { return DrawnCursor(points); }

// A few consecutive points of a set, as the membership paths take them: their
// coordinates and, where every one is a multiple of 2^-31 in [0, 1), their
// codes x * 2^31 and y * 2^31 (see point_codes.hpp), else null codes.
struct PointBlock {
    const double* x;
    const double* y;
    int count;
    const std::uint32_t* xCodes = nullptr;
    const std::uint32_t* yCodes = nullptr;
};
