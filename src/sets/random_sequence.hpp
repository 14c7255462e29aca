#pragma once
// Makes the values the C library's rand() gives after srand(seed), a thousand
// at a time without the library's lock and call per value, for the test
// points' draw. The draw uses it only after the library is seen to give the
// same values for the same seed; otherwise it calls rand() itself.
//
// The sequence is the additive feedback generator that the GNU C library's
// rand() runs: 31 words seeded by x = 16807 x mod (2^31 - 1) from the seed,
// then word i = word i-31 + word i-3 (mod 2^32), the first 310 discarded, and
// each value the word shifted right by one.
//
// The words are a linear recurrence over the integers mod 2^32, so that the
// sequence can start at any value without making the ones before it: word n
// is the sum of the 31 seeded words weighted by the coefficients of x^n
// reduced mod x^31 - x^28 - 1, found by squaring in log n steps. Each range of
// the test points is drawn from its own start, on any thread.

#include <cstdint>
#include <mutex>

class RandomSequence {
public:
    explicit RandomSequence(unsigned seed);
    // Starts the sequence at its value number first (0 = the first rand()):
    // take() then gives what rand() gives after first calls.
    // REQUIRES: first >= 0.
    RandomSequence(unsigned seed, long long first);

    // Stores the next count values, as rand() would give them one after the
    // other.
    void take(std::int32_t* values, int count);

private:
    static constexpr int kDegree = 31;
    static constexpr int kSeparation = 3;
    static constexpr int kBatch = 1024;

    void refill();

    // Holds the last kDegree words, then the batch made from them.
    std::uint32_t words_[kDegree + kBatch];
    int next_ = kDegree + kBatch;  // the word to hand out next
};

// Returns the lock of the C library's generator, which is one for the whole
// process. Every std::srand and std::rand of the program is made holding it,
// from the srand to the last rand of the sequence it seeds, so that draws on
// two threads at once each get the values of their own seed.
std::mutex& libraryRandLock();

// Returns true when std::rand() gives, after std::srand(seed), the values that
// RandomSequence(seed) gives, checked over the first few hundred. Takes
// libraryRandLock() for the check; the caller must not hold it.
bool libraryRandMatches(unsigned seed);
