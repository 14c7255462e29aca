// Polygons of many vertices against InternoPol, point for point: the edge
// tree and its cells through every membership path (rows, masks by values and
// by codes, grid column runs), at and around the edges, the vertices and the
// cells' own borders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "membership/membership.hpp"
#include "support/many_edges_checks.hpp"
#include "support/test_polygons.hpp"

namespace {

using namespace many_edges;

struct ManyCase {
    const char* name;
    std::vector<PolygonCorners> polygons;
    int step;  // every step-th edge and vertex is looked at closely
};

void PrintTo(const ManyCase& c, std::ostream* os) { *os << c.name; }

class ManyEdges : public testing::TestWithParam<ManyCase> {};

TEST_P(ManyEdges, EveryPathAgreesWithInternoPol) {
    const ManyCase& c = GetParam();
    TestPolygons list(c.polygons);
    list.withLines();
    std::vector<double> xs;
    std::vector<double> ys;
    pointsNearEdges(list, c.polygons, c.step, xs, ys);
    const std::vector<unsigned> expected = expectedMasks(list, xs, ys);
    for (const Membership::Cells cells : {Membership::Cells::Table, Membership::Cells::NoTable}) {
        const Membership membership(list.view(), cells);
        for (int p = 0; p < list.count(); ++p) {
            EXPECT_EQ(membership.heldByEdges(p), c.polygons[static_cast<std::size_t>(p)].size() > 64) << p;
        }
        EXPECT_EQ(membership.tabled(), cells == Membership::Cells::Table && list.count() <= 8);
        expectPointsAgree(membership, list, xs, ys, expected);
        if (cells == Membership::Cells::NoTable) {
            expectColumnsAgree(membership, list, 2000, columnsOf(c.polygons, 2000, c.step));
            expectColumnsAgree(membership, list, 5, columnsOf(c.polygons, 5, c.step));
        }
    }
}

std::vector<PolygonCorners> nineWithACircle() {
    std::vector<PolygonCorners> polygons = shapes::manyTriangles(8);
    polygons.push_back(circle(500, 0.5, 0.5, 0.3));
    return polygons;
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, ManyEdges,
    testing::Values(ManyCase{"Circle100000", {circle(100000, 0.5, 0.5, 0.45)}, 331},
                    ManyCase{"ClockwiseCircle", {circle(3000, 0.45, 0.55, 0.4, true)}, 7},
                    ManyCase{"JustAboveOrdinary", {circle(65, 0.5, 0.5, 0.3)}, 1},
                    ManyCase{"TouchingTheSquare", {circle(4000, 0.5, 0.5, 0.5), roundedSquare(3000)}, 9},
                    // An upright edge between 1 and where the last cells reach,
                    // along the whole of one: it lies inside up to 1, not beyond.
                    ManyCase{"ReachingPastOne",
                             {circle(5000, 1 + 0.75 * 0x1p-20 - 8 * std::cos(kPi / 5000), 128.5 / 256, 8, false, 1,
                                     -0.5)},
                             11},
                    ManyCase{"TwiceRound", {circle(301, 0.5, 0.5, 0.4, false, 2)}, 1},
                    ManyCase{"AmongOrdinary", {kTriangle, circle(2000, 0.4, 0.6, 0.35), kHexagon}, 5},
                    ManyCase{"NineNoTable", nineWithACircle(), 3}),
    [](const testing::TestParamInfo<ManyCase>& info) { return info.param.name; });

}  // namespace
