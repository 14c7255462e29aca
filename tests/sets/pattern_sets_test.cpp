// The sizes of the two sets and the draw of the test points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/allocation.hpp"
#include "sets/pattern_sets.hpp"

namespace {

struct SizeCase {
    int nx;
    int ny;
    double fraction;
    int size;
};

TEST(TestSetSize, ProductTimesFractionTruncatedAtLeastOne) {
    const SizeCase cases[] = {
        {10, 10, 0.5, 50},
        {10, 10, 0.005, 1},  // 0.5 truncates to 0
        // The double nearest 0.3 lies below it; the product is not rounded to
        // double before the truncation.
        {10, 10, 0.3, 29},
        {10, 10, 1, 100},
        {5, 5, 0.5, 12},
        {5, 5, 0.01, 1},
        {3, 2, 0.5, 3},
        {46341, 46340, 1, 2147441940},
        // 1503209357.9999999: a double product would round up to ...358.
        {46341, 46340, 0.7, 1503209357},
    };
    for (const SizeCase& row : cases) {
        EXPECT_EQ(testSetSize(row.nx, row.ny, row.fraction), row.size)
            << row.nx << " x " << row.ny << " x " << row.fraction;
    }
}

// X then Y, each rand() / 2^31, pattern after pattern, after srand(seed); the
// same seed draws the same points, from the first pattern or from any other,
// from either source.
TEST(TestSet, DrawnAlternatelyFromTheSeededGenerator) {
    for (const RandSource source : {RandSource::Quickest, RandSource::Library}) {
        for (unsigned seed : {1u, 42u, 20240607u}) {
            const TestSet set = makeTestSet(100, 100, 0.5, seed, source);
            ASSERT_EQ(set.size, 5000);
            EXPECT_EQ(set.points.byLibrary, source == RandSource::Library);
            std::vector<double> expected;
            std::srand(seed);
            for (int i = 0; i < 2 * set.size; ++i) expected.push_back(std::rand() / 2147483648.0);
            for (const int first : {0, 1, 1023, 2500}) {
                DrawnStream stream(set.points, first);
                double x[DrawnStream::kMostPoints];
                double y[DrawnStream::kMostPoints];
                std::uint32_t xCodes[DrawnStream::kMostPoints];
                std::uint32_t yCodes[DrawnStream::kMostPoints];
                for (int start = first; start < set.size; start += DrawnStream::kMostPoints) {
                    const int count = std::min(DrawnStream::kMostPoints, set.size - start);
                    ASSERT_TRUE(stream.take(count, x, y, xCodes, yCodes));
                    for (int k = 0; k < count; ++k) {
                        const std::size_t i = static_cast<std::size_t>(start + k);
                        ASSERT_EQ(x[k], expected[2 * i]) << seed << " " << i;
                        ASSERT_EQ(y[k], expected[2 * i + 1]) << seed << " " << i;
                        ASSERT_EQ(xCodes[k], x[k] * 2147483648.0);
                        ASSERT_EQ(yCodes[k], y[k] * 2147483648.0);
                    }
                }
            }
        }
    }
}

// The sets are their descriptions alone: with every reported allocation
// refused they are still made, as large as the sizes allow.
TEST(PatternSets, SetsTakeNoStorage) {
    allocation::failOnCall(1);
    const TestSet test = makeTestSet(46341, 46340, 1, 7);
    const TrainingSet training = makeTrainingSet(46341, 46340);
    allocation::failOnCall(0);
    EXPECT_EQ(test.size, 2147441940);
    EXPECT_EQ(training.size, 2147441940);
}

}  // namespace
