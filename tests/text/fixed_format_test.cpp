// The fast "%lf" against the C library's, on the values where rounding is
// sharpest and on a large sample.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/number_text.hpp"

namespace {

std::string fast(double value) {
    char text[kMaxFixedLength + 8];
    return std::string(text, writeFixed6(text, value));
}

std::string fastUnit(double value) {
    char text[kMaxFixedLength + 8];
    return std::string(text, writeFixed6Unit(text, value));
}

std::string library(double value) {
    char text[kMaxFixedLength + 8];
    return std::string(text, writeFixed6Library(text, value));
}

double fromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Reports the first few values where the two disagree, and how many did.
void expectAgree(const std::vector<double>& values) {
    int mismatches = 0;
    for (double value : values) {
        const std::string expected = library(value);
        // The test points' path must give the same text for any value,
        // handing on those that are not multiples of 2^-31 in [0, 1).
        for (const std::string& actual : {fast(value), fastUnit(value)}) {
            if (actual != expected && ++mismatches <= 10) {
                char exact[64];
                std::snprintf(exact, sizeof exact, "%a", value);
                ADD_FAILURE() << exact << ": fast " << actual << ", library " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << values.size();
}

// value and its neighbours up to `steps` representable doubles away.
void addNeighbours(std::vector<double>& values, double value, int steps) {
    double below = value;
    double above = value;
    values.push_back(value);
    for (int i = 0; i < steps; ++i) {
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
        values.push_back(below);
        values.push_back(above);
    }
}

TEST(FixedFormat, EdgeValues) {
    const double minSubnormal = std::numeric_limits<double>::denorm_min();
    std::vector<double> values = {
        0.0, -0.0, 1.0, -1.0, 0.5, 1.0000000001, 0.9999999999, 0.9999995, 0.99999949999, 0.0000005,
        0.0000015, 0.0000025, 0.0078125, 0.0234375, -0.0078125, -0.0234375, 0.1, 0.3, 1.0 / 3, 2.0 / 3,
        minSubnormal, -minSubnormal, DBL_MIN, -DBL_MIN, fromBits(0x000fffffffffffffULL), 1e-300, -1e-9,
        999999.9999995, 1e11, 999999999999.0, 1e12, -1e12, 1e15, 1e300, DBL_MAX, -DBL_MAX, INFINITY, -INFINITY,
    };
    // Multiples of 2^-31 at the ends of the test points' range and at the
    // ties (k * 10^6 / 2^31 with remainder exactly one half).
    for (long k : {0L, 1L, 1073L, 1074L, 2147482573L, 2147482574L, 2147483646L, 2147483647L, 2147483648L}) {
        values.push_back(std::ldexp(static_cast<double>(k), -31));
    }
    for (long k = 0; k < 2147483648L; k += 16777216) values.push_back(std::ldexp(static_cast<double>(k + 8388608), -31));
    // Just below 1 and at 1 +- a few units.
    addNeighbours(values, 1.0, 40);
    addNeighbours(values, 0.0, 4);
    addNeighbours(values, 1.0000000001, 4);
    // Exact ties k/2^7 .. k/2^10 and the test points' grid near them.
    for (int k = 0; k <= 1024; ++k) values.push_back(k / 1024.0);
    // Every rounding boundary (k + 1/2) / 10^6 of the first few hundred and
    // near 1, with the nearest doubles on either side.
    for (int k = 0; k < 300; ++k) {
        addNeighbours(values, (k + 0.5) / 1e6, 3);
        addNeighbours(values, (999700 + k + 0.5) / 1e6, 3);
        addNeighbours(values, (k + 0.5) / 1e6 + 12345, 3);
    }
    // Exact binary ties at every power of two the fraction can hold: m / 2^e
    // with the sixth decimal's half exactly representable.
    for (int e = 7; e <= 40; ++e) {
        const double unit = std::ldexp(1.0, -e);
        for (int m = 1; m < 64; ++m) values.push_back(m * unit);
    }
    // Integer-valued doubles and large ones near where the fast path ends.
    for (int e = 0; e <= 45; ++e) addNeighbours(values, std::ldexp(1.0, e), 2);
    std::vector<double> negated;
    for (double value : values) negated.push_back(-value);
    values.insert(values.end(), negated.begin(), negated.end());
    expectAgree(values);
}

TEST(FixedFormat, TiesGoToEven) {
    EXPECT_EQ(fast(0.0078125), "0.007812");
    EXPECT_EQ(fast(0.0234375), "0.023438");
    EXPECT_EQ(fast(-0.0), "-0.000000");
    EXPECT_EQ(fast(0.9999995), library(0.9999995));
}

// A million and more: multiples of 2^-31 as the test set draws them, grid
// values as running sums, uniform values of the unit square, and doubles with
// random bits over the whole fast range and beyond.
TEST(FixedFormat, SampledValues) {
    std::mt19937_64 random(20240607);
    std::vector<double> values;
    values.reserve(1600000);
    for (int i = 0; i < 400000; ++i) values.push_back(static_cast<double>(random() & 0x7fffffff) / 2147483648.0);
    for (int n : {3, 7, 10, 1000, 4000, 65537, 100003}) {
        const long double step = 1.0L / (n - 1);
        double value = 0.0;
        for (int i = 0; i < n; ++i, value = static_cast<double>(value + step)) values.push_back(value);
    }
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 400000; ++i) values.push_back(unit(random));
    for (int i = 0; i < 400000; ++i) {
        // Exponents from subnormal to 2^50, any significand, either sign.
        const std::uint64_t exponent = random() % (1023 + 51);
        const std::uint64_t bits = (random() & 0x800fffffffffffffULL) | (exponent << 52);
        values.push_back(fromBits(bits));
    }
    ASSERT_GE(values.size(), 1000000u);
    expectAgree(values);
}

TEST(FixedFormat, IntegersAsPercentD) {
    const int cases[] = {0, 1, -1, 9, 10, 99, 100, 1000, 2147483647, -2147483647 - 1, 20100};
    for (int value : cases) {
        char text[16];
        char expected[16];
        std::snprintf(expected, sizeof expected, "%d", value);
        EXPECT_EQ(std::string(text, writeInt(text, value)), expected);
    }
}

}  // namespace
