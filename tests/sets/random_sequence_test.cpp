// The test draw's own run of the library's generator against rand() itself:
// the same values after the same seed, over millions of values and seeds of
// every kind, and the same points from either source.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "sets/pattern_sets.hpp"
#include "sets/random_sequence.hpp"

namespace {

// 0 is taken as 1, and seeds at and past 2^31 as negative ints.
const unsigned kSeeds[] = {0u, 1u, 2u, 42u, 20240607u, 2147483647u, 2147483648u, 4294967295u};

TEST(RandomSequence, GivesRandsValuesAfterTheSameSeed) {
    ASSERT_TRUE(libraryRandMatches(1)) << "this C library's rand() is not the generator the draw makes itself";
    for (unsigned seed : kSeeds) {
        RandomSequence sequence(seed);
        std::vector<std::int32_t> values(3'000'000);
        // In pieces of odd sizes, across the batches.
        for (std::size_t start = 0, piece = 1; start < values.size(); start += piece, piece = piece * 7 % 4099 + 1) {
            sequence.take(values.data() + start, static_cast<int>(std::min(piece, values.size() - start)));
        }
        std::srand(seed);
        std::size_t mismatches = 0;
        for (std::int32_t value : values) mismatches += value != std::rand();
        EXPECT_EQ(mismatches, 0u) << "seed " << seed;
        EXPECT_TRUE(libraryRandMatches(seed)) << "seed " << seed;
    }
}

// A sequence started at any value gives what the one from the first gives
// from there: starts within and across the batches, and far into the
// sequence, where the start is reached by squaring alone.
TEST(RandomSequence, StartsAtAnyValue) {
    for (unsigned seed : kSeeds) {
        RandomSequence whole(seed);
        std::vector<std::int32_t> values(200'000);
        whole.take(values.data(), static_cast<int>(values.size()));
        for (long long first : {0LL, 1LL, 2LL, 30LL, 31LL, 1023LL, 1024LL, 1025LL, 4096LL, 99'999LL, 150'000LL}) {
            RandomSequence started(seed, first);
            std::vector<std::int32_t> taken(values.size() - static_cast<std::size_t>(first));
            started.take(taken.data(), static_cast<int>(taken.size()));
            EXPECT_TRUE(std::equal(taken.begin(), taken.end(), values.begin() + first)) << "seed " << seed << ", from " << first;
        }
    }
    // Far along: 2^26 + 5 values in, checked against the library's own rand().
    constexpr long long kFar = (1LL << 26) + 5;
    RandomSequence far(7, kFar);
    std::int32_t expected[8];
    std::int32_t taken[8];
    far.take(taken, 8);
    {
        const std::lock_guard<std::mutex> held(libraryRandLock());
        std::srand(7);
        for (long long k = 0; k < kFar; ++k) std::rand();
        for (std::int32_t& value : expected) value = std::rand();
    }
    EXPECT_TRUE(std::equal(taken, taken + 8, expected));
}

TEST(RandomSequence, DrawsTheSamePointsAsTheLibrary) {
    for (const int n : {1, 3, 1000, 100'000}) {
        for (unsigned seed : kSeeds) {
            const TestSet quick = makeTestSet(n, 2, 0.5, seed, RandSource::Quickest);
            const TestSet library = makeTestSet(n, 2, 0.5, seed, RandSource::Library);
            ASSERT_FALSE(quick.points.byLibrary);
            ASSERT_TRUE(library.points.byLibrary);
            const auto drawn = [n](const TestSet& set) {
                std::vector<double> values(2 * static_cast<std::size_t>(n));
                DrawnStream stream(set.points, 0);
                for (int k = 0; k < n; ++k) stream.take(1, &values[2 * k], &values[2 * k + 1]);
                return values;
            };
            EXPECT_EQ(drawn(quick), drawn(library)) << n << " points, seed " << seed;
        }
    }
}

}  // namespace
