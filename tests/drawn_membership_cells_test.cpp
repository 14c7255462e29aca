// The cell table's verdicts for test points given by their codes, with the
// one-byte cells of up to four polygons and the two-byte cells of more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "patterns/drawn_membership.hpp"
#include "patterns/fixed_format.hpp"
#include "support/polygon_list.hpp"

namespace {

// Builds one membership from a set of polygons and asks it about the same points in two ways, by
// integer codes and by doubles. Both answers must equal a mask put together from InternoPol, one
// polygon at a time. The points crowd around the edges first, then spread over the whole unit
// square. They are handed over in runs of uneven length, and each run's masks land at the run's
// own offset in the result arrays.
const PolygonCorners kTriangle = {{0.05, 0.1}, {0.7, 0.2}, {0.3, 0.85}};
const PolygonCorners kQuadrilateral = {{0.3, 0.3}, {0.95, 0.35}, {0.85, 0.9}, {0.25, 0.75}};
const PolygonCorners kHexagon = {{0.5, 0.05}, {0.8, 0.2}, {0.8, 0.6}, {0.5, 0.75}, {0.2, 0.6}, {0.2, 0.2}};
const PolygonCorners kSquare = {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}};
// The near-vertical edge leans by 1e-10, less than one code step of 2^-31 (about 4.7e-10), so both
// its ends fall on x code 1073741824.
const PolygonCorners kSliver = {{0.5, 0}, {0.5000000001, 1}, {0.4, 0.5}};

struct CellCase {
    const char* name;
    std::vector<PolygonCorners> polygons;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class DrawnCells : public testing::TestWithParam<CellCase> {};

// Codes within a few units of every edge, where the cells send points on to
// the line tests, and codes drawn at random.
TEST_P(DrawnCells, MasksOfCodesAgreeWithInternoPol) {
    PolygonList list(GetParam().polygons);
    list.withLines();
    DrawnMembership membership;
    ASSERT_TRUE(membership.build(list.head(), list.count()));
    // Required, so that agreement below is never reached by a membership that has no table.
    ASSERT_TRUE(membership.tabled());

    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::uint32_t> xCodes;
    std::vector<std::uint32_t> yCodes;
    // Clamping comes first because converting a negative double to unsigned is undefined. The
    // upper bound gives 2147483646, so a jittered corner at y = 1 still stays below 2^31; 0.5
    // gives 1073741824.
    const auto code = [](double value) {
        return static_cast<std::uint32_t>(std::fmin(std::fmax(value, 0.0), 0.9999999995) * 2147483648.0);
    };
    for (const PolygonCorners& corners : GetParam().polygons) {
        for (std::size_t v = 0; v < corners.size(); ++v) {
            const auto& [x1, y1] = corners[v];
            // The modulo joins the last corner to the first, so the closing edge is sampled too.
            const auto& [x2, y2] = corners[(v + 1) % corners.size()];
            for (int i = 0; i < 3000; ++i) {
                const double t = unit(random);
                // 4e-9 is about 8.6 code units, to either side of the edge.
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
        // Exact, since 31 bits fit a double's mantissa: both calls and InternoPol judge the very
        // same point, and the truncation in code() cannot cause a mismatch.
        xs.push_back(std::ldexp(static_cast<double>(xCodes[k]), -31));
        ys.push_back(std::ldexp(static_cast<double>(yCodes[k]), -31));
    }

    std::vector<unsigned> ofCodes(xs.size());
    std::vector<unsigned> ofValues(xs.size());
    // In runs of many lengths, so that runs end at every place within the
    // groups of points that are looked at together.
    const int runLengths[] = {1, 3, 64, 65, 100, 7, 130, 2, 63, 4};
    std::size_t run = 0;
    for (std::size_t start = 0; start < xs.size(); ++run) {
        // The last run is cut to what is left: with 29000 points, 66 rounds of 439 leave 26, taken
        // as 1, 3 and 22.
        const int length = static_cast<int>(std::min<std::size_t>(runLengths[run % 10], xs.size() - start));
        membership.masksOfCodes(xCodes.data() + start, yCodes.data() + start, xs.data() + start, ys.data() + start,
                                length, ofCodes.data() + start);
        membership.masks(xs.data() + start, ys.data() + start, length, ofValues.data() + start);
        start += static_cast<std::size_t>(length);
    }
    int mismatches = 0;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        unsigned expected = 0;
        int p = 0;
        for (const Poligono* polygon = list.head(); polygon != nullptr; polygon = polygon->next, ++p) {
            // Bit p belongs to the p-th polygon in list order; a point inside the first and third
            // only gives 5.
            if (InternoPol(polygon, xs[k], ys[k]) != 0) expected |= 1u << p;
        }
        // Every mismatch is counted, but only the first five are printed.
        if ((ofCodes[k] != expected || ofValues[k] != expected) && ++mismatches <= 5) {
            ADD_FAILURE() << "(" << xs[k] << ", " << ys[k] << "): " << ofCodes[k] << " and " << ofValues[k]
                          << " for " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(PolygonSets, DrawnCells,
                         testing::Values(CellCase{"OnePolygon", {kTriangle}},
                                         CellCase{"ThreeOverlapping", {kTriangle, kQuadrilateral, kHexagon}},
                                         CellCase{"FourWithASliver", {kTriangle, kQuadrilateral, kHexagon, kSliver}},
                                         CellCase{"FiveTwoByteCells",
                                                  {kTriangle, kQuadrilateral, kHexagon, kSliver, kSquare}}),
                         [](const testing::TestParamInfo<CellCase>& info) { return info.param.name; });

}  // namespace
