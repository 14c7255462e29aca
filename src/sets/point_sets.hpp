#pragma once
// Gives the points of a pattern set in writing order: the training grid is
// walked as it is written, the test points are drawn as they are written.

#include <cstdint>
#include <mutex>
#include <optional>

#include "sets/grid_walk.hpp"
#include "sets/random_sequence.hpp"

// Stands for the training grid of nx by ny points.
struct GridPoints {
    int nx;
    int ny;
};

// Stands for the test points, drawn when they are written and never stored:
// pattern i is (v[2i], v[2i + 1]) / 2^31, v the values rand() gives after
// srand(seed).
// A caller that holds points of its own (a tool, a test) gives them instead.
struct DrawnPoints {
    unsigned seed = 0;
    // Drawn by the library's rand() itself, in order only, under its lock;
    // otherwise by the program's own run of its generator, from any pattern on.
    bool byLibrary = false;
    // Pattern i is (givenX[i], givenY[i]) where these are set.
    const double* givenX = nullptr;
    const double* givenY = nullptr;

    // REQUIRES: x and y hold every pattern and outlive the writes.
    static DrawnPoints given(const double* x, const double* y) { return {0, false, x, y}; }

    // Tells whether a run of the points can be drawn from any pattern on at
    // no cost.
    bool anyStart() const { return !byLibrary; }
};

// Draws the points of a DrawnPoints in order from any pattern on, a few at a
// time.
// A stream of library-drawn points holds the library's generator for its
// lifetime: at most one of them is alive in a thread at a time.
class DrawnStream {
public:
    // REQUIRES: first >= 0; first == 0 where points.byLibrary, unless paying
    // for 2 * first discarded rand() calls is meant.
    DrawnStream(const DrawnPoints& points, long long first);
    DrawnStream(const DrawnStream&) = delete;
    DrawnStream& operator=(const DrawnStream&) = delete;
    ~DrawnStream();

    // Stores the next count points in xs and ys and, where codes are asked
    // for and the points are drawn, their codes x * 2^31 and y * 2^31 (the
    // values rand() gave) in xCodes and yCodes. Returns false when no codes
    // were made.
    // REQUIRES: count <= kMostPoints.
    bool take(int count, double* xs, double* ys, std::uint32_t* xCodes = nullptr, std::uint32_t* yCodes = nullptr);
    static constexpr int kMostPoints = 1024;

private:
    const double* givenX_ = nullptr;  // the next given point, where they are given
    const double* givenY_ = nullptr;
    std::optional<RandomSequence> sequence_;
    std::unique_lock<std::mutex> library_;
};

// Walks the test points as GridCursor walks the grid. A point is taken from
// the stream when it is first looked at, so that the advance past the last
// one takes nothing.
class DrawnCursor {
public:
    explicit DrawnCursor(const DrawnPoints& points) : stream_(points, 0) {}
    double x() {
        take();
        return x_;
    }
    double y() {
        take();
        return y_;
    }
    void advance() { taken_ = false; }

private:
    void take() {
        if (taken_) return;
        stream_.take(1, &x_, &y_);
        taken_ = true;
    }

    DrawnStream stream_;
    double x_ = 0;
    double y_ = 0;
    bool taken_ = false;
};

// Returns a cursor over either kind of set, for the paths that walk any set
// point by point.
inline GridCursor cursorOf(const GridPoints& grid) { return GridCursor(grid.nx, grid.ny); }
inline DrawnCursor cursorOf(const DrawnPoints& points) { return DrawnCursor(points); }

// Holds a few consecutive points of a set, as the membership paths take them:
// their coordinates and, where every one is a multiple of 2^-31 in [0, 1),
// their codes x * 2^31 and y * 2^31 (see point_codes.hpp), else null codes.
struct PointBlock {
    const double* x;
    const double* y;
    int count;
    const std::uint32_t* xCodes = nullptr;
    const std::uint32_t* yCodes = nullptr;
};
