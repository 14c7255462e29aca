// The test points as codes and six-decimal values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "sets/point_codes.hpp"

namespace {

// The test points' codes: accepted exactly for multiples of 2^-31 in [0, 1),
// with their six-decimal values. Their texts are checked in unit_text_test.
TEST(PointCodes, ExactlyTheMultiplesOfTwoToTheMinus31BelowOne) {
    struct CodeCase {
        double value;
        bool accepted;
        std::uint32_t millionths;  // when accepted
    };
    const CodeCase cases[] = {
        {0.0, true, 0},
        {std::ldexp(1.0, -31), true, 0},
        {std::ldexp(2147483647.0, -31), true, 1000000},
        {0.5, true, 500000},
        {0.0078125, true, 7812},   // a tie, to even below
        {0.0234375, true, 23438},  // a tie, to even above
        {-0.0, false, 0},
        {1.0, false, 0},
        {std::ldexp(1.0, -32), false, 0},
        {0.1, false, 0},
        {-std::ldexp(1.0, -31), false, 0},
        {std::numeric_limits<double>::denorm_min(), false, 0},
        {NAN, false, 0},
        {INFINITY, false, 0},
        {2147483648.0, false, 0},
        {std::nextafter(1.0, 0.0), false, 0},
    };
    for (const CodeCase& row : cases) {
        std::uint32_t code = 0;
        std::uint32_t millionths = 0;
        EXPECT_EQ(unitCodes(&row.value, 1, &code, &millionths), row.accepted) << row.value;
        if (row.accepted) {
            EXPECT_EQ(code, static_cast<std::uint32_t>(row.value * 2147483648.0)) << row.value;
            EXPECT_EQ(millionths, row.millionths) << row.value;
        }
    }
    // One refused value refuses its whole run.
    const double run[] = {0.25, 0.5, 0.1, 0.75};
    std::uint32_t codes[4];
    std::uint32_t millionths[4];
    EXPECT_FALSE(unitCodes(run, 4, codes, millionths));
    EXPECT_TRUE(unitCodes(run, 2, codes, millionths));
}

}  // namespace
