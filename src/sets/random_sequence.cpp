// The additive feedback generator, seeded and run a batch at a time.
#include "sets/random_sequence.hpp"

#include <algorithm>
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
    // depends on words i - 31 and i - 3 only. The three words last made are
    // carried in registers, so that no word waits for one just stored.
    std::memmove(words_, words_ + kBatch, sizeof(std::uint32_t) * kDegree);
    std::uint32_t a = words_[kDegree - 3];
    std::uint32_t b = words_[kDegree - 2];
    std::uint32_t c = words_[kDegree - 1];
    static_assert(kBatch % 3 == 1);
    int i = kDegree;
    for (; i + 3 <= kDegree + kBatch; i += 3) {
        a += words_[i - kDegree];
        b += words_[i + 1 - kDegree];
        c += words_[i + 2 - kDegree];
        words_[i] = a;
        words_[i + 1] = b;
        words_[i + 2] = c;
    }
    words_[i] = words_[i - kDegree] + a;
    next_ = kDegree;
}

void RandomSequence::take(std::int32_t* values, int count) {
    for (int k = 0; k < count;) {
        if (next_ == kDegree + kBatch) refill();
        const int piece = std::min(count - k, kDegree + kBatch - next_);
        // Locals: the stores to values cannot be taken to change them.
        const std::uint32_t* const words = words_ + next_;
        std::int32_t* const out = values + k;
        for (int j = 0; j < piece; ++j) out[j] = static_cast<std::int32_t>(words[j] >> 1);
        next_ += piece;
        k += piece;
    }
}

std::mutex& libraryRandLock() {
    static std::mutex lock;
    return lock;
}

bool libraryRandMatches(unsigned seed) {
    constexpr int kChecked = 400;
    RandomSequence sequence(seed);
    std::int32_t expected[kChecked];
    sequence.take(expected, kChecked);
    const std::lock_guard<std::mutex> held(libraryRandLock());
    std::srand(seed);
    for (int k = 0; k < kChecked; ++k) {
        if (std::rand() != expected[k]) return false;
    }
    return true;
}
