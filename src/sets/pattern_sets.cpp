// The sets' sizes, their arrays, and the draw of the test points.
#include "sets/pattern_sets.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "sets/random_sequence.hpp"

int testSetSize(int nx, int ny, double fraction) {
    const long double product = static_cast<long double>(nx * ny) * fraction;
    const int size = static_cast<int>(product);
    return size == 0 ? 1 : size;
}

std::optional<TrainingSet> makeTrainingSet(int nx, int ny) {
    const int size = nx * ny;
    auto flags = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(size));
    if (!flags) return std::nullopt;
    return TrainingSet{{nx, ny}, size, std::move(flags)};
}

std::optional<TestSet> makeTestSet(int nx, int ny, double fraction) {
    const int size = testSetSize(nx, ny, fraction);
    const auto count = static_cast<std::size_t>(size);
    auto flags = allocation::zeroedArray<unsigned char>(count);
    if (!flags) return std::nullopt;
    auto xs = allocation::zeroedArray<double>(count);
    if (!xs) return std::nullopt;
    auto ys = allocation::zeroedArray<double>(count);
    if (!ys) return std::nullopt;
    return TestSet{size, std::move(flags), std::move(xs), std::move(ys)};
}

unsigned seedOrClock(std::optional<unsigned> seed) {
    return seed ? *seed : static_cast<unsigned>(std::time(nullptr));
}

void drawTestPoints(TestSet& set, unsigned seed, RandSource source) {
    // The library's values are made here only once it is seen to make them
    // so; otherwise the library draws them, seeded afresh under its lock.
    if (source == RandSource::Library || !libraryRandMatches(seed)) {
        const std::lock_guard<std::mutex> held(libraryRandLock());
        std::srand(seed);
        for (int i = 0; i < set.size; ++i) {
            set.xs[static_cast<std::size_t>(i)] = std::rand() / 2147483648.0;
            set.ys[static_cast<std::size_t>(i)] = std::rand() / 2147483648.0;
        }
        return;
    }
    RandomSequence sequence(seed);
    constexpr int kPoints = 1024;
    std::int32_t values[2 * kPoints];
    for (int start = 0; start < set.size; start += kPoints) {
        const int count = std::min(kPoints, set.size - start);
        sequence.take(values, 2 * count);
        double* const xs = set.xs.get() + start;
        double* const ys = set.ys.get() + start;
        for (int k = 0; k < count; ++k) {
            xs[k] = values[2 * k] / 2147483648.0;
            ys[k] = values[2 * k + 1] / 2147483648.0;
        }
    }
}
