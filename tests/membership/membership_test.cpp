// Every membership path against InternoPol, point for point: the cell table
// looked up by codes and by values, the double-precision line filter across
// the tolerance band, and each fall-back that a refused working allocation
// leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/allocation.hpp"
#include "membership/membership.hpp"
#include "polygons/edge_lines.hpp"
#include "support/test_polygons.hpp"

namespace {

const PolygonCorners& kTriangle = shapes::kOverlappingTriangle;
const PolygonCorners& kQuadrilateral = shapes::kOverlappingQuadrilateral;
const PolygonCorners& kHexagon = shapes::kOverlappingHexagon;
const PolygonCorners& kSquare = shapes::kCentreSquare;
const PolygonCorners kSliver = {{0.5, 0}, {0.5000000001, 1}, {0.4, 0.5}};
const PolygonCorners& kCentreSquareReversed = shapes::kCentreSquareReversed;

unsigned expectedMask(const TestPolygons& list, double x, double y) {
    unsigned expected = 0;
    int p = 0;
    for (const Poligono* polygon = list.head(); polygon != nullptr; polygon = polygon->next, ++p) {
        if (InternoPol(polygon, x, y) != 0) expected |= 1u << p;
    }
    return expected;
}

// The masks of the points, in runs of many lengths so that runs end at every
// place within the groups of points that are looked at together; with codes
// when they are given.
std::vector<unsigned> masksInRuns(const Membership& membership, const std::vector<double>& xs,
                                  const std::vector<double>& ys, const std::vector<std::uint32_t>* xCodes,
                                  const std::vector<std::uint32_t>* yCodes) {
    std::vector<unsigned> masks(xs.size());
    const int runLengths[] = {1, 3, 64, 65, 100, 7, 130, 2, 63, 4};
    std::size_t run = 0;
    for (std::size_t start = 0; start < xs.size(); ++run) {
        const int length = static_cast<int>(std::min<std::size_t>(runLengths[run % 10], xs.size() - start));
        PointBlock block{xs.data() + start, ys.data() + start, length};
        if (xCodes != nullptr) {
            block.xCodes = xCodes->data() + start;
            block.yCodes = yCodes->data() + start;
        }
        membership.masks(block, masks.data() + start);
        start += static_cast<std::size_t>(length);
    }
    return masks;
}

void expectMasksAgree(const TestPolygons& list, const std::vector<double>& xs, const std::vector<double>& ys,
                      const std::vector<unsigned>& masks, const char* what) {
    int mismatches = 0;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        const unsigned expected = expectedMask(list, xs[k], ys[k]);
        if (masks[k] != expected && ++mismatches <= 5) {
            ADD_FAILURE() << what << " at (" << xs[k] << ", " << ys[k] << "): " << masks[k] << " for " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0) << what;
}

void expectRowsAgree(const Membership& membership, const TestPolygons& list, const std::vector<double>& xs,
                     const std::vector<double>& ys) {
    int mismatches = 0;
    int p = 0;
    for (const Poligono* polygon = list.head(); polygon != nullptr; polygon = polygon->next, ++p) {
        std::vector<unsigned char> inside(xs.size());
        membership.row(p, {xs.data(), ys.data(), static_cast<int>(xs.size())}, inside.data());
        for (std::size_t k = 0; k < xs.size(); ++k) {
            const int expected = InternoPol(polygon, xs[k], ys[k]);
            if (inside[k] != expected && ++mismatches <= 5) {
                ADD_FAILURE() << "polygon " << p << " point (" << xs[k] << ", " << ys[k] << ")";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

struct CellCase {
    const char* name;
    std::vector<PolygonCorners> polygons;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class DrawnCells : public testing::TestWithParam<CellCase> {};

// Test points given by their codes within a few units of every edge, where
// the cells send points on to the line tests, and codes drawn at random; with
// the one-byte cells of up to four polygons and the two-byte cells of more.
TEST_P(DrawnCells, MasksOfCodesAndOfValuesAgreeWithInternoPol) {
    TestPolygons list(GetParam().polygons);
    list.withLines();
    const Membership membership(list.view(), Membership::Cells::Table);
    ASSERT_TRUE(membership.tabled());

    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::uint32_t> xCodes;
    std::vector<std::uint32_t> yCodes;
    const auto code = [](double value) {
        return static_cast<std::uint32_t>(std::fmin(std::fmax(value, 0.0), 0.9999999995) * 2147483648.0);
    };
    for (const PolygonCorners& corners : GetParam().polygons) {
        for (std::size_t v = 0; v < corners.size(); ++v) {
            const auto& [x1, y1] = corners[v];
            const auto& [x2, y2] = corners[(v + 1) % corners.size()];
            for (int i = 0; i < 3000; ++i) {
                const double t = unit(random);
                const double dx = (unit(random) * 2 - 1) * 4e-9;
                const double dy = (unit(random) * 2 - 1) * 4e-9;
                xCodes.push_back(code(x1 + t * (x2 - x1) + dx));
                yCodes.push_back(code(y1 + t * (y2 - y1) + dy));
            }
        }
    }
    for (int i = 0; i < 20000; ++i) {
        xCodes.push_back(static_cast<std::uint32_t>(random() & 0x7fffffff));
        yCodes.push_back(static_cast<std::uint32_t>(random() & 0x7fffffff));
    }
    std::vector<double> xs;
    std::vector<double> ys;
    for (std::size_t k = 0; k < xCodes.size(); ++k) {
        xs.push_back(std::ldexp(static_cast<double>(xCodes[k]), -31));
        ys.push_back(std::ldexp(static_cast<double>(yCodes[k]), -31));
    }
    expectMasksAgree(list, xs, ys, masksInRuns(membership, xs, ys, &xCodes, &yCodes), "codes");
    expectMasksAgree(list, xs, ys, masksInRuns(membership, xs, ys, nullptr, nullptr), "values");
}

INSTANTIATE_TEST_SUITE_P(PolygonSets, DrawnCells,
                         testing::Values(CellCase{"OnePolygon", {kTriangle}},
                                         CellCase{"ThreeOverlapping", {kTriangle, kQuadrilateral, kHexagon}},
                                         CellCase{"FourWithASliver", {kTriangle, kQuadrilateral, kHexagon, kSliver}},
                                         CellCase{"FiveTwoByteCells",
                                                  {kTriangle, kQuadrilateral, kHexagon, kSliver, kSquare}}),
                         [](const testing::TestParamInfo<CellCase>& info) { return info.param.name; });

const std::vector<PolygonCorners> kBandPolygons = {kTriangle, kHexagon, kQuadrilateral, kSquare, kCentreSquareReversed,
                                                   kSliver};

// Points swept across each edge through the tolerance band, in steps far
// finer than the band; points whose value on a line lies within a few units
// of the tolerance itself, where a double evaluation and the extended one
// part ways; points at random; the cells' own edges and corners, and points
// outside the square.
void bandPoints(const TestPolygons& list, std::vector<double>& xs, std::vector<double>& ys) {
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const PolygonCorners& corners : kBandPolygons) {
        for (std::size_t v = 0; v < corners.size(); ++v) {
            const auto& [x1, y1] = corners[v];
            const auto& [x2, y2] = corners[(v + 1) % corners.size()];
            const double length = std::hypot(x2 - x1, y2 - y1);
            const double nx = (y1 - y2) / length;
            const double ny = (x2 - x1) / length;
            for (int i = 0; i < 400; ++i) {
                const double t = unit(random);
                // Distances up to three tolerances, the band's edges hit by
                // the lines' own scale: 1e-10 on s is 1e-10 / length away.
                const double d = (unit(random) * 6 - 3) * 1e-10 / length;
                xs.push_back(x1 + t * (x2 - x1) + d * nx);
                ys.push_back(y1 + t * (y2 - y1) + d * ny);
            }
        }
    }
    for (const Poligono* polygon = list.head(); polygon != nullptr; polygon = polygon->next) {
        for (const Retta* line = polygon->rette; line != nullptr; line = line->next) {
            for (const long double bound : {-1e-10L, 1e-10L}) {
                for (int i = 0; i < 200; ++i) {
                    const double free = unit(random);
                    // Solve a*x + b*y + c = bound for the coordinate the line depends on.
                    const bool solveY = line->b != 0;
                    const long double other = solveY ? line->a : line->b;
                    const long double along = solveY ? line->b : line->a;
                    double solved = static_cast<double>((bound - other * free - line->c) / along);
                    for (int step = 0; step < 8; ++step) solved = std::nextafter(solved, -INFINITY);
                    for (int step = 0; step < 17; ++step, solved = std::nextafter(solved, INFINITY)) {
                        xs.push_back(solveY ? free : solved);
                        ys.push_back(solveY ? solved : free);
                    }
                }
            }
        }
    }
    for (int i = 0; i < 20000; ++i) {
        xs.push_back(unit(random));
        ys.push_back(unit(random));
    }
    for (int i = 0; i <= 256; i += 3) {
        for (int j = 0; j <= 256; j += 2) {
            xs.push_back(i / 256.0);
            ys.push_back(j / 256.0);
            xs.push_back(std::nextafter(i / 256.0, -1.0));
            ys.push_back(std::nextafter(j / 256.0, 2.0));
        }
    }
    for (double odd : {-0.0, -1e-300, 1.0, 1.0000000001, 1.5, -0.25}) {
        xs.push_back(odd);
        ys.push_back(0.5);
        xs.push_back(0.5);
        ys.push_back(odd);
    }
}

// The double-precision filter and the cell table decide only where
// InternoPol must agree.
TEST(MembershipPaths, AgreeWithInternoPolAcrossTheBorderBand) {
    TestPolygons list(kBandPolygons);
    list.withLines();
    const Membership membership(list.view(), Membership::Cells::Table);
    ASSERT_TRUE(membership.filtered());
    ASSERT_TRUE(membership.tabled());
    std::vector<double> xs;
    std::vector<double> ys;
    bandPoints(list, xs, ys);
    expectRowsAgree(membership, list, xs, ys);
    expectMasksAgree(list, xs, ys, masksInRuns(membership, xs, ys, nullptr, nullptr), "cell table");
}

// Each working allocation of a membership refused in turn: the filter's, the
// table's, the one-byte table's. Whatever is left gives the same labels.
TEST(MembershipPaths, EveryFallBackAgreesWithInternoPol) {
    for (const std::vector<PolygonCorners>& polygons :
         {std::vector<PolygonCorners>{kTriangle, kQuadrilateral, kHexagon}, kBandPolygons}) {
        TestPolygons list(polygons);
        list.withLines();
        std::vector<double> xs;
        std::vector<double> ys;
        bandPoints(list, xs, ys);
        const long before = allocation::workingCalls();
        { const Membership all(list.view(), Membership::Cells::Table); }
        const long calls = allocation::workingCalls() - before;
        ASSERT_GE(calls, 4);
        for (long failing = 1; failing <= calls; ++failing) {
            SCOPED_TRACE("working allocation " + std::to_string(failing) + " of " + std::to_string(calls) + " with " +
                         std::to_string(list.count()) + " polygons");
            allocation::failWorkingOnCall(failing);
            const Membership membership(list.view(), Membership::Cells::Table);
            allocation::failWorkingOnCall(0);
            EXPECT_FALSE(membership.filtered() && membership.tabled() && failing <= 4);
            expectRowsAgree(membership, list, xs, ys);
            expectMasksAgree(list, xs, ys, masksInRuns(membership, xs, ys, nullptr, nullptr), "values");
        }
    }
}

}  // namespace
