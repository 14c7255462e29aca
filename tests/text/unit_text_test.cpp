// The test points' texts, from the six-decimal values that unitCodes finds,
// against the C library: at every rounding boundary and on a large sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "sets/point_codes.hpp"
#include "text/number_text.hpp"

namespace {

std::string library(std::uint32_t code) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%lf", std::ldexp(static_cast<double>(code), -31));
    return std::string(text, static_cast<std::size_t>(length));
}

// The codes come back from their values, and each text is the library's.
void expectTextsOfCodes(const std::vector<std::uint32_t>& codes) {
    std::vector<double> values;
    for (std::uint32_t code : codes) values.push_back(std::ldexp(static_cast<double>(code), -31));
    std::vector<std::uint32_t> found(values.size());
    std::vector<std::uint32_t> millionths(values.size());
    ASSERT_TRUE(unitCodes(values.data(), static_cast<int>(values.size()), found.data(), millionths.data()));
    EXPECT_EQ(found, codes);
    int mismatches = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::uint64_t word = unitText(millionths[i]);
        const std::string text(reinterpret_cast<const char*>(&word), 8);
        const std::string expected = library(codes[i]);
        if (text != expected && ++mismatches <= 10) ADD_FAILURE() << codes[i] << ": " << text << " for " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

// Every six-digit text, the codes on both sides of each rounding boundary
// (exact ties among them) and the extremes.
TEST(UnitText, MatchPercentLfAtEveryRoundingBoundary) {
    if (!kUnitTextWorks) GTEST_SKIP() << "the 8-character words are little-endian";
    std::vector<std::uint32_t> codes = {0, 1, 2147483647, 1u << 30, (1u << 30) - 1};
    for (std::uint64_t q = 0; q <= 1000000; ++q) {
        // Code of the boundary q + 1/2, and its neighbours.
        const std::uint64_t boundary = ((2 * q + 1) << 30) / 1000000;
        for (std::uint64_t code = boundary == 0 ? 0 : boundary - 1; code <= boundary + 1; ++code) {
            if (code < (std::uint64_t{1} << 31)) codes.push_back(static_cast<std::uint32_t>(code));
        }
    }
    expectTextsOfCodes(codes);
}

// A million codes drawn at random, and the ends of the first and last
// thousandth.
TEST(UnitText, MatchPercentLfOnASample) {
    if (!kUnitTextWorks) GTEST_SKIP() << "the 8-character words are little-endian";
    std::mt19937 random(7);
    std::vector<std::uint32_t> codes = {0, 1, 1073, 1074, 2147482573, 2147482574, 2147483647};
    for (int i = 0; i < 1000000; ++i) codes.push_back(random() & 0x7fffffff);
    expectTextsOfCodes(codes);
}

}  // namespace
