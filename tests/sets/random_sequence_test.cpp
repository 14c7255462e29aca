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

TEST(RandomSequence, DrawsTheSamePointsAsTheLibrary) {
    for (const auto& [nx, fraction] : {std::pair{2, 0.25}, std::pair{33, 1.0}, std::pair{1000, 0.9}}) {
        std::optional<TestSet> quick = makeTestSet(nx, nx, fraction);
        std::optional<TestSet> library = makeTestSet(nx, nx, fraction);
        ASSERT_TRUE(quick && library);
        for (unsigned seed : kSeeds) {
            drawTestPoints(*quick, seed, RandSource::Quickest);
            drawTestPoints(*library, seed, RandSource::Library);
            const auto same = [&](const allocation::Array<double>& a, const allocation::Array<double>& b) {
                return std::equal(a.get(), a.get() + quick->size, b.get());
            };
            EXPECT_TRUE(same(quick->xs, library->xs) && same(quick->ys, library->ys))
                << quick->size << " points, seed " << seed;
        }
    }
}

}  // namespace
