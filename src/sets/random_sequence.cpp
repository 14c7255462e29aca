// Seeds the additive feedback generator as the C library seeds it, and runs it
// a batch at a time, jumping ahead to any start in a few polynomial products.
#include "sets/random_sequence.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDegree = 31;
constexpr int kSeparation = 3;
constexpr int kDiscarded = 310;

using Coefficients = std::array<std::uint32_t, kDegree>;

// Returns the library's 31 seeded words in the order they are renewed: word i
// of the recurrence, for i < 31. The ring makes its first word at index 3 from
// indices 3 and 0, so in renewal order it starts at index 3.
Coefficients seededWords(unsigned seed) {
    // The seed is taken as the library takes it: a 32-bit int, 0 meaning 1.
    std::int32_t word = static_cast<std::int32_t>(seed);
    if (word == 0) word = 1;
    Coefficients seeded;
    seeded[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < kDegree; ++i) {
        // 16807 * word mod (2^31 - 1) by Schrage's method, in 32-bit steps.
        const std::int32_t high = word / 127773;
        const std::int32_t low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0) word += 2147483647;
        seeded[i] = static_cast<std::uint32_t>(word);
    }
    Coefficients ring;
    for (int j = 0; j < kDegree; ++j) ring[j] = seeded[(j + kSeparation) % kDegree];
    return ring;
}

// a * b mod x^31 - x^28 - 1: a term x^d past the degree is x^(d-3) + x^(d-31).
Coefficients multiply(const Coefficients& a, const Coefficients& b) {
    std::uint32_t product[2 * kDegree - 1] = {};
    for (int i = 0; i < kDegree; ++i) {
        for (int j = 0; j < kDegree; ++j) product[i + j] += a[i] * b[j];
    }
    for (int d = 2 * kDegree - 2; d >= kDegree; --d) {
        product[d - kSeparation] += product[d];
        product[d - kDegree] += product[d];
    }
    Coefficients reduced;
    std::copy(product, product + kDegree, reduced.begin());
    return reduced;
}

// Holds x^(2^k) mod x^31 - x^28 - 1 for every k a start can need, made once.
constexpr int kPowers = 64;
const std::array<Coefficients, kPowers>& powersOfTwo() {
    static const std::array<Coefficients, kPowers> powers = [] {
        std::array<Coefficients, kPowers> made{};
        made[0][1] = 1;
        for (int k = 1; k < kPowers; ++k) made[k] = multiply(made[k - 1], made[k - 1]);
        return made;
    }();
    return powers;
}

// Returns x^n mod x^31 - x^28 - 1, one product for each bit of n that is set.
Coefficients power(unsigned long long n) {
    Coefficients result{};
    result[0] = 1;
    const std::array<Coefficients, kPowers>& powers = powersOfTwo();
    for (int k = 0; n != 0; ++k, n >>= 1) {
        if ((n & 1) != 0) result = multiply(result, powers[k]);
    }
    return result;
}

// Returns x times a, reduced.
Coefficients timesX(const Coefficients& a) {
    Coefficients shifted;
    shifted[0] = a[kDegree - 1];
    for (int m = 1; m < kDegree; ++m) shifted[m] = a[m - 1];
    shifted[kDegree - kSeparation] += a[kDegree - 1];
    return shifted;
}

}  // namespace

RandomSequence::RandomSequence(unsigned seed) : RandomSequence(seed, 0) {}

RandomSequence::RandomSequence(unsigned seed, long long first) {
    static_assert(kDegree == RandomSequence::kDegree && kSeparation == RandomSequence::kSeparation);
    const Coefficients ring = seededWords(seed);
    // The value numbered first is made from word 31 + 310 + first, so the
    // words before it, 310 + first .. 340 + first, go where refill() takes
    // the last words from.
    Coefficients weights = power(static_cast<unsigned long long>(kDiscarded + first));
    for (int j = 0; j < kDegree; ++j) {
        std::uint32_t word = 0;
        for (int m = 0; m < kDegree; ++m) word += weights[m] * ring[m];
        words_[kBatch + j] = word;
        weights = timesX(weights);
    }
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
        // The words live in locals, which the compiler knows that the stores
        // to values cannot change.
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
