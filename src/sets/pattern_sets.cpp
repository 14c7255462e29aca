// Computes the sets' sizes, makes their descriptions, and chooses how the
// test points are to be drawn.
#include "sets/pattern_sets.hpp"

#include <ctime>

#include "sets/random_sequence.hpp"

int testSetSize(int nx, int ny, double fraction) {
    // The int product is formed before widening, so it must already fit an int. A 3 by 3 grid at
    // 0.1 gives about 0.9, cut to 0 and returned as 1.
    const long double product = static_cast<long double>(nx * ny) * fraction;
    const int size = static_cast<int>(product);
    return size == 0 ? 1 : size;
}

TrainingSet makeTrainingSet(int nx, int ny) { return TrainingSet{{nx, ny}, nx * ny}; }

TestSet makeTestSet(int nx, int ny, double fraction, unsigned seed, RandSource source) {
    // The match check is skipped when Library is asked for; otherwise it takes libraryRandLock()
    // and reseeds rand().
    const bool byLibrary = source == RandSource::Library || !libraryRandMatches(seed);
    return TestSet{testSetSize(nx, ny, fraction), DrawnPoints{seed, byLibrary}};
}

unsigned seedOrClock(std::optional<unsigned> seed) {
    return seed ? *seed : static_cast<unsigned>(std::time(nullptr));
}
