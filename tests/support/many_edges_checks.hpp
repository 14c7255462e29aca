#pragma once
// Builds the many-vertex polygons and the points the membership tests ask
// about, and checks every membership path against InternoPol for them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/allocation.hpp"
#include "membership/column_run.hpp"
#include "membership/many_edge_cells.hpp"
#include "membership/membership.hpp"
#include "polygons/edge_lines.hpp"
#include "sets/grid_axis.hpp"
#include "support/test_polygons.hpp"

namespace many_edges {

inline constexpr double kPi = 3.14159265358979323846;

// n vertices on a circle, counterclockwise unless told; turns = 2 goes round
// twice (n odd), a star whose lines InternoPol still intersects; phase turns
// the first vertex on by that part of a step.
inline PolygonCorners circle(int n, double cx, double cy, double r, bool clockwise = false, int turns = 1,
                             double phase = 0) {
    PolygonCorners corners;
    for (int k = 0; k < n; ++k) {
        const double angle = (clockwise ? -1 : 1) * 2 * kPi * turns * (k + phase) / n;
        corners.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return corners;
}

// A rounded square |x - 1/2|^8 + |y - 1/2|^8 = 2^-8 of n vertices, touching
// the unit square's sides and filling most of its corners, where the last
// cells reach past 1.
inline PolygonCorners roundedSquare(int n) {
    PolygonCorners corners;
    for (int k = 0; k < n; ++k) {
        const double angle = 2 * kPi * k / n;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        corners.push_back({0.5 + 0.5 * std::copysign(std::pow(std::fabs(c), 0.25), c),
                           0.5 + 0.5 * std::copysign(std::pow(std::fabs(s), 0.25), s)});
    }
    return corners;
}

inline const PolygonCorners& kTriangle = shapes::kOverlappingTriangle;
inline const PolygonCorners& kHexagon = shapes::kOverlappingHexagon;

// Points around every step-th edge of each polygon: across the tolerance
// band, on the edge line within a few units of the bound either way, at the
// vertices and next to them; then points at random, on the cells' borders,
// just past 1 and outside the square.
inline void pointsNearEdges(const TestPolygons& list, const std::vector<PolygonCorners>& polygons, int step,
                            std::vector<double>& xs, std::vector<double>& ys) {
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const PolygonCorners& corners : polygons) {
        const std::size_t n = corners.size();
        for (std::size_t v = 0; v < n; v += static_cast<std::size_t>(step)) {
            const auto& [x1, y1] = corners[v];
            const auto& [x2, y2] = corners[(v + 1) % n];
            const double length = std::hypot(x2 - x1, y2 - y1);
            const double nx = (y1 - y2) / length;
            const double ny = (x2 - x1) / length;
            for (int i = 0; i < 6; ++i) {
                const double t = unit(random);
                // The tolerance 1e-10 on a line's value is 1e-10 / length away.
                const double d = (unit(random) * 6 - 3) * 1e-10 / length;
                xs.push_back(x1 + t * (x2 - x1) + d * nx);
                ys.push_back(y1 + t * (y2 - y1) + d * ny);
            }
            xs.push_back(x1);
            ys.push_back(y1);
            for (const double dx : {-1.0, 1.0}) {
                for (const double dy : {-1.0, 1.0}) {
                    xs.push_back(std::nextafter(x1, dx * INFINITY));
                    ys.push_back(std::nextafter(y1, dy * INFINITY));
                }
            }
        }
    }
    for (const Poligono* polygon = list.head(); polygon != nullptr; polygon = polygon->next) {
        int index = 0;
        for (const Retta* line = polygon->rette; line != nullptr; line = line->next, ++index) {
            if (index % step != 0) continue;
            for (const long double bound : {-1e-10L, 0.0L, 1e-10L}) {
                const double free = unit(random);
                // Solve a*x + b*y + c = bound for the coordinate the line depends on.
                const bool solveY = std::fabs(line->b) >= std::fabs(line->a);
                const long double other = solveY ? line->a : line->b;
                const long double along = solveY ? line->b : line->a;
                double solved = static_cast<double>((bound - other * free - line->c) / along);
                for (int s = 0; s < 4; ++s) solved = std::nextafter(solved, -INFINITY);
                for (int s = 0; s < 9; ++s, solved = std::nextafter(solved, INFINITY)) {
                    xs.push_back(solveY ? free : solved);
                    ys.push_back(solveY ? solved : free);
                }
            }
        }
    }
    for (int i = 0; i < 3000; ++i) {
        xs.push_back(unit(random));
        ys.push_back(unit(random));
    }
    for (int i = 0; i <= 1024; i += 37) {
        for (int j = 0; j <= 1024; j += 41) {
            xs.push_back(i / 1024.0);
            ys.push_back(j / 1024.0);
            xs.push_back(std::nextafter(i / 1024.0, -1.0));
            ys.push_back(std::nextafter(j / 1024.0, 2.0));
        }
    }
    for (double odd : {-0.0, -1e-300, 1.0, 1 + 0x1p-21, 1 + 0x1p-20, 1 + 0x1p-19, 1.5, 2.0, 2.5, -0.25, -3.0}) {
        for (double other : {0.5, 0.0, 1.0, 0.93, 128.5 / 256}) {
            xs.push_back(odd);
            ys.push_back(other);
            xs.push_back(other);
            ys.push_back(odd);
        }
    }
}

inline std::vector<unsigned> expectedMasks(const TestPolygons& list, const std::vector<double>& xs,
                                           const std::vector<double>& ys) {
    std::vector<unsigned> masks(xs.size(), 0u);
    int p = 0;
    for (const Poligono* polygon = list.head(); polygon != nullptr; polygon = polygon->next, ++p) {
        for (std::size_t k = 0; k < xs.size(); ++k) {
            if (InternoPol(polygon, xs[k], ys[k]) != 0) masks[k] |= 1u << p;
        }
    }
    return masks;
}

// Rows, masks by values in blocks of several lengths, and masks by codes for
// the points of [0, 1)^2.
inline void expectPointsAgree(const Membership& membership, const TestPolygons& list, const std::vector<double>& xs,
                              const std::vector<double>& ys, const std::vector<unsigned>& expected) {
    int mismatches = 0;
    const auto report = [&](const char* what, std::size_t k, unsigned got) {
        if (got != expected[k] && ++mismatches <= 5) {
            ADD_FAILURE() << what << " at (" << xs[k] << ", " << ys[k] << "): " << got << " for " << expected[k];
        }
    };
    for (int p = 0; p < list.count(); ++p) {
        std::vector<unsigned char> inside(xs.size());
        membership.row(p, {xs.data(), ys.data(), static_cast<int>(xs.size())}, inside.data());
        for (std::size_t k = 0; k < xs.size(); ++k) {
            const unsigned bit = (expected[k] >> p) & 1u;
            if (inside[k] != bit && ++mismatches <= 5) {
                ADD_FAILURE() << "row " << p << " at (" << xs[k] << ", " << ys[k] << ")";
            }
        }
    }
    std::vector<unsigned> masks(xs.size());
    const int lengths[] = {1, 64, 65, 300, 7, 4096};
    for (std::size_t start = 0, run = 0; start < xs.size(); ++run) {
        const int length = static_cast<int>(std::min<std::size_t>(lengths[run % 6], xs.size() - start));
        membership.masks({xs.data() + start, ys.data() + start, length}, masks.data() + start);
        start += static_cast<std::size_t>(length);
    }
    for (std::size_t k = 0; k < xs.size(); ++k) report("masks", k, masks[k]);
    std::vector<double> codedX;
    std::vector<double> codedY;
    std::vector<std::uint32_t> xCodes;
    std::vector<std::uint32_t> yCodes;
    std::vector<std::size_t> from;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        if (!(xs[k] >= 0 && xs[k] < 1 && ys[k] >= 0 && ys[k] < 1)) continue;
        // The points that are multiples of 2^-31, as drawn test points are.
        const auto xCode = static_cast<std::uint32_t>(xs[k] * 2147483648.0);
        const auto yCode = static_cast<std::uint32_t>(ys[k] * 2147483648.0);
        if (std::ldexp(static_cast<double>(xCode), -31) != xs[k] || std::ldexp(static_cast<double>(yCode), -31) != ys[k]) {
            continue;
        }
        codedX.push_back(xs[k]);
        codedY.push_back(ys[k]);
        xCodes.push_back(xCode);
        yCodes.push_back(yCode);
        from.push_back(k);
    }
    std::vector<unsigned> codedMasks(codedX.size());
    PointBlock block{codedX.data(), codedY.data(), static_cast<int>(codedX.size()), xCodes.data(), yCodes.data()};
    membership.masks(block, codedMasks.data());
    for (std::size_t c = 0; c < codedX.size(); ++c) report("masks by codes", from[c], codedMasks[c]);
    EXPECT_EQ(mismatches, 0);
}

// Each polygon's run of grid columns against the bisection over its lines,
// and the points at both ends of the run and next to them against
// InternoPol.
inline void expectColumnsAgree(const Membership& membership, const TestPolygons& list, int ny,
                               const std::vector<double>& columnXs) {
    GridAxis ys;
    ASSERT_TRUE(ys.build(ny));
    std::vector<ColumnRun> runs(static_cast<std::size_t>(list.count()));
    int mismatches = 0;
    for (const double x : columnXs) {
        membership.columnRuns(x, ys, runs.data());
        int p = 0;
        for (const Poligono* polygon = list.head(); polygon != nullptr; polygon = polygon->next, ++p) {
            const ColumnRun run = runs[static_cast<std::size_t>(p)];
            const ColumnRun lines = columnRun(polygon, x, ys.values(), ys.size());
            const bool same = run.begin == run.end ? lines.begin == lines.end
                                                   : run.begin == lines.begin && run.end == lines.end;
            if (!same && ++mismatches <= 5) {
                ADD_FAILURE() << "polygon " << p << " column " << x << ": [" << run.begin << ", " << run.end
                              << ") for [" << lines.begin << ", " << lines.end << ")";
            }
            for (const int end : {run.begin, run.end}) {
                for (int j = std::max(0, end - 3); j < std::min(ny, end + 3); ++j) {
                    const bool inRun = j >= run.begin && j < run.end;
                    if (inRun != (InternoPol(polygon, x, ys[j]) != 0) && ++mismatches <= 5) {
                        ADD_FAILURE() << "polygon " << p << " point (" << x << ", " << ys[j] << ")";
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The grid's own columns, the vertices' X values and their neighbours, and
// the cells' borders.
inline std::vector<double> columnsOf(const std::vector<PolygonCorners>& polygons, int nx, int step) {
    std::vector<double> xs;
    GridAxis axis;
    if (axis.build(nx)) {
        for (int i = 0; i < nx; i += 7) xs.push_back(axis[i]);
        xs.push_back(axis[nx - 1]);
    }
    for (const PolygonCorners& corners : polygons) {
        for (std::size_t v = 0; v < corners.size(); v += static_cast<std::size_t>(step)) {
            xs.push_back(corners[v].first);
            xs.push_back(std::nextafter(corners[v].first, 2.0));
            xs.push_back(std::nextafter(corners[v].first, -1.0));
        }
    }
    for (int i = 0; i <= 1024; i += 64) xs.push_back(i / 1024.0);
    xs.push_back(1 + 0x1p-20);
    xs.push_back(1.25);
    xs.push_back(-0.125);
    return xs;
}

}  // namespace many_edges
