// Edge lines of a polygon (coefficients and side) and the membership test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "polygons/edge_lines.hpp"
#include "support/test_polygons.hpp"

namespace {

struct ExpectedLine {
    double a;
    double b;
    double c;
    int lato;
};

struct LinesCase {
    const char* name;
    PolygonCorners corners;
    std::vector<ExpectedLine> lines;
    double tolerance;  // on the coefficients; 0 demands the exact double
};

// A thin triangle whose first edge has c = x1*y2 - y1*x2 = 2^-60 exactly: the
// term x1*y2 = 1 - 2^-29 + 2^-60 needs more than a double's significand, so a
// double evaluation would give c = 0 and put the polygon on the wrong side.
const double kJustBelowOne30 = 1 - std::ldexp(1.0, -30);
const double kJustBelowOne29 = 1 - std::ldexp(1.0, -29);

const LinesCase kLinesCases[] = {
    {"WorkedTriangle",
     shapes::kTriangle,
     {{0, 0.8, -0.08, 1}, {-0.7, -0.4, 0.67, 1}, {0.7, -0.4, -0.03, 1}},
     4e-16},
    // Every non-vertical edge keeps its line up to sign but changes its side.
    {"WorkedTriangleReversed",
     shapes::kTriangleReversed,
     {{-0.7, 0.4, 0.03, -1}, {0.7, 0.4, -0.67, -1}, {0, -0.8, 0.08, -1}},
     4e-16},
    // Vertical edges are always a = 1, b = 0, c = -x1, whatever their direction,
    // so the two of them get opposite sides although the ring turns one way.
    {"UnitSquare", shapes::kUnitSquare, {{0, 1, 0, 1}, {1, 0, -1, -1}, {0, -1, 1, 1}, {1, 0, -0.0, 1}}, 0},
    {"UnitSquareReversed",
     shapes::kUnitSquareReversed,
     {{1, 0, -0.0, 1}, {0, 1, -1, -1}, {1, 0, -1, -1}, {0, -1, 0, -1}},
     0},
    {"CoefficientsNeedExtendedPrecision",
     {{kJustBelowOne30, kJustBelowOne29}, {1, kJustBelowOne30}, {0, 0}},
     {{-std::ldexp(1.0, -30), std::ldexp(1.0, -30), std::ldexp(1.0, -60), 1},
      {kJustBelowOne30, -1, 0, 1},
      {-kJustBelowOne29, kJustBelowOne30, 0, 1}},
     0},
    // No tolerance on the side: a following vertex exactly on the line (s = 0)
    // gives -1. The readers never let such a ring through.
    {"ZeroSideValueGivesMinusOne", {{0, 0}, {0.5, 0}, {1, 0}}, {{0, 0.5, 0, -1}, {0, 0.5, 0, -1}, {0, -1, 0, -1}}, 0},
};

void expectCoefficient(double actual, double expected, double tolerance, const char* what) {
    SCOPED_TRACE(what);
    if (tolerance == 0) {
        EXPECT_EQ(actual, expected);
    } else {
        EXPECT_NEAR(actual, expected, tolerance);
    }
    if (expected == 0) {
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << "sign of zero";
    }
}

TEST(EdgeLines, CoefficientsAndSideOfEveryEdge) {
    for (const LinesCase& row : kLinesCases) {
        SCOPED_TRACE(row.name);
        TestPolygons polygons{row.corners};
        ASSERT_EQ(Rette(polygons.head()), 0);
        const std::vector<Retta> lines = TestPolygons::lines(polygons.head());
        ASSERT_EQ(lines.size(), row.lines.size());
        for (std::size_t j = 0; j < lines.size(); ++j) {
            SCOPED_TRACE("line " + std::to_string(j + 1));
            expectCoefficient(lines[j].a, row.lines[j].a, row.tolerance, "a");
            expectCoefficient(lines[j].b, row.lines[j].b, row.tolerance, "b");
            expectCoefficient(lines[j].c, row.lines[j].c, row.tolerance, "c");
            EXPECT_EQ(lines[j].lato, row.lines[j].lato);
        }
    }
}

TEST(EdgeLines, EveryPolygonOfTheListGetsItsOwnLines) {
    TestPolygons polygons{shapes::kTriangle, shapes::kUnitSquare, shapes::kLowerLeftSquare};
    ASSERT_EQ(Rette(polygons.head()), 0);
    EXPECT_EQ(TestPolygons::lines(polygons.at(0)).size(), 3u);
    EXPECT_EQ(TestPolygons::lines(polygons.at(1)).size(), 4u);
    const std::vector<Retta> last = TestPolygons::lines(polygons.at(2));
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[1].c, -0.5);  // the vertical edge x = 0.5
    EXPECT_EQ(last[1].lato, -1);
}

struct MembershipCase {
    const char* name;
    double x;
    double y;
    int expected;
};

// Each point is tested against the polygon entered in both directions.
struct MembershipTable {
    const char* polygon;
    PolygonCorners forward;
    PolygonCorners reversed;
    std::vector<MembershipCase> points;
};

const MembershipTable kMembershipTables[] = {
    {"WorkedTriangle",
     shapes::kTriangle,
     shapes::kTriangleReversed,
     {
         {"centre", 0.5, 0.4, 1},
         {"on edge 1", 0.5, 0.1, 1},
         {"vertex 2", 0.9, 0.1, 1},
         {"vertex 3", 0.5, 0.8, 1},
         {"on edge 2", 0.7, 0.45, 1},
         {"s = -8e-11 below edge 1", 0.5, 0.0999999999, 1},
         {"s = -8e-9 below edge 1", 0.5, 0.09999999, 0},
         {"beside edge 3", 0.2, 0.5, 0},
         {"above the apex", 0.5, 0.81, 0},
         {"origin", 0, 0, 0},
     }},
    {"UnitSquare",
     shapes::kUnitSquare,
     shapes::kUnitSquareReversed,
     {
         {"corner (0, 0)", 0, 0, 1},
         {"corner (1, 1)", 1, 1, 1},
         {"corner (1, 0)", 1, 0, 1},
         {"on the vertical edge x = 1", 1, 0.5, 1},
         {"centre", 0.5, 0.5, 1},
         {"5e-11 right of x = 1", 1 + 5e-11, 0.5, 1},
         {"1e-9 right of x = 1", 1 + 1e-9, 0.5, 0},
         {"1e-9 above y = 1", 0.5, 1 + 1e-9, 0},
     }},
};

TEST(InternoPol, BorderVertexAndToleranceInBothOrientations) {
    for (const MembershipTable& table : kMembershipTables) {
        TestPolygons forward{table.forward};
        TestPolygons reversed{table.reversed};
        forward.withLines();
        reversed.withLines();
        for (const MembershipCase& point : table.points) {
            SCOPED_TRACE(std::string(table.polygon) + ": " + point.name);
            EXPECT_EQ(InternoPol(forward.head(), point.x, point.y), point.expected) << "entered forward";
            EXPECT_EQ(InternoPol(reversed.head(), point.x, point.y), point.expected) << "entered reversed";
        }
    }
}

// The tolerance bounds s itself, not the distance from the line: on the edge
// y = 0.1 of the triangle (b = 0.8) a point 1.2e-10 below it, farther than
// 1e-10, gives s = -0.96e-10 and is still inside.
TEST(InternoPol, ToleranceIsMeasuredOnTheLineValue) {
    TestPolygons triangle{shapes::kTriangle};
    triangle.withLines();
    const Retta line = TestPolygons::lines(triangle.head()).front();
    const double inside = 0.1 - 1.2e-10;
    const double outside = 0.1 - 1.3e-10;
    EXPECT_GT(lineValue(line, 0.5, inside), -1e-10L);
    EXPECT_LT(lineValue(line, 0.5, outside), -1e-10L);
    EXPECT_EQ(InternoPol(triangle.head(), 0.5, inside), 1);
    EXPECT_EQ(InternoPol(triangle.head(), 0.5, outside), 0);
}

struct OverlapCase {
    const char* name;
    double x;
    double y;
    int inTriangle;
    int inSquare;
};

// The two polygons of the SNNS sample overlap; every polygon is tested also
// after an earlier one has taken the point.
TEST(InternoPol, OverlappingPolygonsAreTestedIndependently) {
    TestPolygons polygons{shapes::kTriangle, shapes::kLowerLeftSquare};
    polygons.withLines();
    const OverlapCase cases[] = {
        {"inside both", 0.3, 0.3, 1, 1},
        {"on both borders", 0.5, 0.1, 1, 1},
        {"square only", 0.05, 0.05, 0, 1},
        {"triangle only", 0.6, 0.6, 1, 0},
        {"neither", 0.9, 0.9, 0, 0},
    };
    for (const OverlapCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(InternoPol(polygons.at(0), row.x, row.y), row.inTriangle);
        EXPECT_EQ(InternoPol(polygons.at(1), row.x, row.y), row.inSquare);
    }
}

}  // namespace
