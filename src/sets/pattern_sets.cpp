// The sets' sizes, their arrays, and the draw of the test points.
#include "sets/pattern_sets.hpp"

#include <cstdlib>
#include <ctime>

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

void drawTestPoints(TestSet& set, unsigned seed) {
    std::srand(seed);
    for (int i = 0; i < set.size; ++i) {
        set.xs[static_cast<std::size_t>(i)] = std::rand() / 2147483648.0;
        set.ys[static_cast<std::size_t>(i)] = std::rand() / 2147483648.0;
    }
}
