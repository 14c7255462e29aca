// The sizes of the two sets, their arrays, and the draw of the test points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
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
// same seed draws the same points.
TEST(TestSet, DrawnAlternatelyFromTheSeededGenerator) {
    std::optional<TestSet> set = makeTestSet(10, 10, 0.5);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->size, 50);
    for (unsigned seed : {1u, 42u, 20240607u}) {
        drawTestPoints(*set, seed);
        std::srand(seed);
        for (int i = 0; i < set->size; ++i) {
            const double x = std::rand() / 2147483648.0;
            const double y = std::rand() / 2147483648.0;
            ASSERT_EQ(set->xs[i], x) << seed << " " << i;
            ASSERT_EQ(set->ys[i], y) << seed << " " << i;
        }
    }
}

// The arrays are allocated flags first, then X, then Y: a failure of any of
// them leaves no set; the training set needs only its flags.
TEST(PatternSets, NoSetWithoutItsArrays) {
    for (long failing = 1; failing <= 3; ++failing) {
        allocation::failOnCall(failing);
        EXPECT_FALSE(makeTestSet(4, 4, 1)) << failing;
        allocation::failOnCall(0);
    }
    allocation::failOnCall(1);
    EXPECT_FALSE(makeTrainingSet(4, 4));
    allocation::failOnCall(0);
    const std::optional<TrainingSet> training = makeTrainingSet(4, 5);
    ASSERT_TRUE(training);
    EXPECT_EQ(training->size, 20);
    EXPECT_EQ(std::vector<unsigned char>(training->flags.get(), training->flags.get() + 20),
              std::vector<unsigned char>(20, 0));
}

}  // namespace
