// The test points as codes and six-decimal values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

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

// From known codes, the six-decimal values unitCodes gives for the values
// they stand for: every tie below 2^31 and a sweep of codes between them.
TEST(PointCodes, MillionthsOfKnownCodesAreThoseOfTheirValues) {
    std::vector<std::uint32_t> codes = {0, 1, 2147483647u, 1u << 30};
    // A tie: code * 10^6 = 2^30 (mod 2^31), that is code * 15625 = 2^24
    // (mod 2^25); 15625 is odd, so one code in every 2^25 is one.
    std::uint32_t inverse = 15625;  // of 15625 mod 2^32, by Newton's steps
    for (int step = 0; step < 5; ++step) inverse *= 2 - 15625 * inverse;
    const std::uint32_t firstTie = ((1u << 24) * inverse) & ((1u << 25) - 1);
    for (std::uint32_t tie = firstTie; tie < (1u << 31); tie += 1u << 25) {
        ASSERT_EQ(std::uint64_t{tie} * 1000000 % (std::uint64_t{1} << 31), std::uint64_t{1} << 30);
        codes.push_back(tie);
    }
    for (std::uint32_t code = 12345; code < (1u << 31) - 7919; code += 7919) codes.push_back(code);
    std::vector<double> values(codes.size());
    for (std::size_t k = 0; k < codes.size(); ++k) values[k] = std::ldexp(static_cast<double>(codes[k]), -31);
    std::vector<std::uint32_t> fromValues(codes.size());
    std::vector<std::uint32_t> valueCodes(codes.size());
    std::vector<std::uint32_t> fromCodes(codes.size());
    ASSERT_TRUE(unitCodes(values.data(), static_cast<int>(values.size()), valueCodes.data(), fromValues.data()));
    codeMillionths(codes.data(), static_cast<int>(codes.size()), fromCodes.data());
    EXPECT_EQ(valueCodes, codes);
    EXPECT_EQ(fromCodes, fromValues);
}

}  // namespace
