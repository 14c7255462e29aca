// The training grid: order and values of its points, and the walk by count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "sets/grid_axis.hpp"
#include "sets/grid_walk.hpp"

namespace {

using Point = std::pair<double, double>;

std::vector<Point> walk(int nx, int ny) {
    std::vector<Point> points;
    GridCursor cursor(nx, ny);
    for (int k = 0; k < nx * ny; ++k, cursor.advance()) points.emplace_back(cursor.x(), cursor.y());
    return points;
}

// The n values of one axis as the walk sums them.
std::vector<double> axisValues(int n) {
    std::vector<double> values;
    for (AxisWalk walk(n); values.size() < static_cast<std::size_t>(n); walk.advance()) values.push_back(walk.value());
    return values;
}

std::string fixed6(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%lf", value);
    return text;
}

// The walk that stops on the bound 1.0000000001 instead of counting: right for
// ordinary sizes, wrong once the running sum drifts past the bound.
std::vector<double> boundWalk(int n) {
    std::vector<double> values;
    const long double step = gridStep(n);
    for (double value = 0.0; value <= 1.0000000001; value = nextGridValue(value, step)) values.push_back(value);
    return values;
}

struct OrderCase {
    int nx;
    int ny;
    std::vector<Point> points;
};

TEST(TrainingGrid, XOuterYInnerCornersIncluded) {
    const OrderCase cases[] = {
        {2, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {3, 2, {{0, 0}, {0, 1}, {0.5, 0}, {0.5, 1}, {1, 0}, {1, 1}}},
        {2, 3, {{0, 0}, {0, 0.5}, {0, 1}, {1, 0}, {1, 0.5}, {1, 1}}},
    };
    for (const OrderCase& row : cases) {
        SCOPED_TRACE(std::to_string(row.nx) + "x" + std::to_string(row.ny));
        EXPECT_EQ(walk(row.nx, row.ny), row.points);
    }
}

// Pattern k is X value i and Y value j with k = i*ny + j.
TEST(TrainingGrid, CursorPairsTheAxisValues) {
    const int nx = 7;
    const int ny = 5;
    const std::vector<double> xs = axisValues(nx);
    const std::vector<double> ys = axisValues(ny);
    const std::vector<Point> points = walk(nx, ny);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) EXPECT_EQ(points[i * ny + j], Point(xs[i], ys[j])) << i << "," << j;
    }
}

// The table of an axis holds the values the walk gives, for every size it
// takes; sizes it cannot hold are refused.
TEST(GridAxis, HoldsTheWalksValues) {
    for (int n : {2, 3, 10, 4000, GridAxis::kMaxTabled}) {
        GridAxis axis;
        ASSERT_TRUE(axis.build(n)) << n;
        ASSERT_EQ(axis.size(), n);
        EXPECT_EQ(std::vector<double>(axis.values(), axis.values() + n), axisValues(n)) << n;
    }
    for (int n : {0, 1, GridAxis::kMaxTabled + 1}) {
        GridAxis axis;
        EXPECT_FALSE(axis.build(n)) << n;
        EXPECT_EQ(axis.size(), 0) << n;
    }
}

// A block of the walk taken at once holds the points taken one by one.
TEST(TrainingGrid, TakeStoresTheNextPoints) {
    GridCursor cursor(5, 3);
    cursor.advance();
    double xs[7];
    double ys[7];
    cursor.take(7, xs, ys);
    const std::vector<Point> all = walk(5, 3);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Point(xs[k], ys[k]), all[1 + k]) << k;
    EXPECT_EQ(Point(cursor.x(), cursor.y()), all[8]);
}

// The MATLAB writer walks a block twice, from a copy of the cursor.
TEST(TrainingGrid, CopyResumesWhereItWasTaken) {
    GridCursor cursor(4, 3);
    for (int k = 0; k < 5; ++k) cursor.advance();
    GridCursor copy = cursor;
    std::vector<Point> first;
    std::vector<Point> second;
    for (int k = 0; k < 6; ++k, cursor.advance()) first.emplace_back(cursor.x(), cursor.y());
    for (int k = 0; k < 6; ++k, copy.advance()) second.emplace_back(copy.x(), copy.y());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.front(), Point(1.0 / 3, 1));
}

struct PrintedAxisCase {
    int n;
    std::vector<std::string> printed;
};

TEST(TrainingGrid, ValuesPrintWithSixDecimals) {
    const PrintedAxisCase cases[] = {
        {2, {"0.000000", "1.000000"}},
        {4, {"0.000000", "0.333333", "0.666667", "1.000000"}},
        {10,
         {"0.000000", "0.111111", "0.222222", "0.333333", "0.444444", "0.555556", "0.666667", "0.777778", "0.888889",
          "1.000000"}},
    };
    for (const PrintedAxisCase& row : cases) {
        SCOPED_TRACE(row.n);
        std::vector<std::string> printed;
        for (double value : axisValues(row.n)) printed.push_back(fixed6(value));
        EXPECT_EQ(printed, row.printed);
    }
}

// With step 1/9 the running sum ends a little above 1: the tenth value is
// still a grid value, not recomputed as 9/9.
TEST(TrainingGrid, TenValuesEndALittleAboveOne) {
    const std::vector<double> xs = axisValues(10);
    ASSERT_EQ(xs.size(), 10u);
    EXPECT_GT(xs.back(), 1.0);
    EXPECT_LE(xs.back(), 1.0000000001);
    int points = 0;
    double lastX = 0;
    for (GridCursor cursor(10, 3); points < 30; ++points, cursor.advance()) lastX = cursor.x();
    EXPECT_EQ(lastX, xs.back());
}

// Each value is the previous one plus the step in extended precision, rounded
// to double; for every size the bound walk counts right, the values agree.
TEST(TrainingGrid, SameValuesAsTheBoundWalkWhereThatOneIsRight) {
    for (int n = 2; n <= 3000; ++n) {
        const std::vector<double> values = axisValues(n);
        ASSERT_EQ(values, boundWalk(n)) << "n = " << n;
    }
}

// At 10,000,000 values the running sum has drifted past 1.0000000001 by the
// last one, so a walk that stops on the bound loses it; the walk by count
// keeps exactly as many running sums as asked for.
TEST(TrainingGrid, TenMillionValuesWalkedByCount) {
    const int n = 10'000'000;
    const std::vector<double> bound = boundWalk(n);
    EXPECT_EQ(bound.size(), static_cast<std::size_t>(n - 1));

    const std::vector<double> values = axisValues(n);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(n));
    EXPECT_GT(values.back(), 1.0000000001);
    EXPECT_TRUE(std::equal(bound.begin(), bound.end(), values.begin()));
    const long double step = gridStep(n);
    EXPECT_EQ(values.back(), nextGridValue(values[n - 2], step));
    EXPECT_EQ(fixed6(values.back()), "1.000000");

    // The writers walk the grid point by point: the same n X values, each
    // held for ny points.
    GridCursor cursor(n, 2);
    std::size_t mismatches = 0;
    for (int i = 0; i < n; ++i) {
        mismatches += cursor.x() != values[i] || cursor.y() != 0.0;
        cursor.advance();
        mismatches += cursor.x() != values[i] || cursor.y() != 1.0;
        cursor.advance();
    }
    EXPECT_EQ(mismatches, 0u);
}

}  // namespace
