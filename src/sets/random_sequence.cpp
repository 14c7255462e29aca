// The additive feedback generator, seeded and run a batch at a time.
#include "sets/random_sequence.hpp"

#include <cstdlib>
#include <cstring>

RandomSequence::RandomSequence(unsigned seed) {
    // The seed is taken as the library takes it: a 32-bit int, 0 meaning 1.
    std::int32_t word = static_cast<std::int32_t>(seed);
    if (word == 0) word = 1;
    std::uint32_t seeded[kDegree];
    seeded[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < kDegree; ++i) {
        // 16807 * word mod (2^31 - 1) by Schrage's method, in 32-bit steps.
        const std::int32_t high = word / 127773;
        const std::int32_t low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0) word += 2147483647;
        seeded[i] = static_cast<std::uint32_t>(word);
    }
    // The library's ring makes its first word at index 3 from indices 3 and
    // 0: in the order the words are renewed, the ring starts at index 3. They
    // go where refill() takes the last words from.
    for (int j = 0; j < kDegree; ++j) words_[kBatch + j] = seeded[(j + kSeparation) % kDegree];
    std::int32_t discarded[310];
    take(discarded, 310);
}

void RandomSequence::refill() {
    // Keep the last kDegree words at the front, then make the batch: word i
    // depends on words i - 31 and i - 3 only, both made already.
    std::memmove(words_, words_ + kBatch, sizeof(std::uint32_t) * kDegree);
    for (int i = kDegree; i < kDegree + kBatch; ++i) words_[i] = words_[i - kDegree] + words_[i - kSeparation];
    next_ = kDegree;
}

void RandomSequence::take(std::int32_t* values, int count) {
    for (int k = 0; k < count; ++k) {
        if (next_ == kDegree + kBatch) refill();
        values[k] = static_cast<std::int32_t>(words_[next_++] >> 1);
    }
}

bool libraryRandMatches(unsigned seed) {
    constexpr int kChecked = 400;
    RandomSequence sequence(seed);
    std::int32_t expected[kChecked];
    sequence.take(expected, kChecked);
    std::srand(seed);
    for (int k = 0; k < kChecked; ++k) {
        if (std::rand() != expected[k]) return false;
    }
    return true;
}
