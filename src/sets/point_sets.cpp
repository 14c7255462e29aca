// Draws the test points in order, by the program's generator started at the
// stream's first value or by rand() itself under the library's lock, or
// copies given points.
#include "sets/point_sets.hpp"

#include <algorithm>
#include <cstdlib>

// Settles the source of the points once, at construction, and take() then tests for it in the same
// order: given arrays, the seekable generator, else std::rand().
DrawnStream::DrawnStream(const DrawnPoints& points, long long first) {
    if (points.givenX != nullptr) {
        givenX_ = points.givenX + first;
        givenY_ = points.givenY + first;
        return;
    }
    if (!points.byLibrary) {
        // Each point uses two values, x then y, so point 3 starts at value 6.
        sequence_.emplace(points.seed, 2 * first);
        return;
    }
    // Locked before the seeding and held until destruction, so that draws under the same lock
    // cannot disturb the sequence between takes.
    library_ = std::unique_lock<std::mutex>(libraryRandLock());
    std::srand(points.seed);
    for (long long k = 0; k < 2 * first; ++k) std::rand();
}

DrawnStream::~DrawnStream() = default;

bool DrawnStream::take(int count, double* xs, double* ys, std::uint32_t* xCodes, std::uint32_t* yCodes) {
    if (givenX_ != nullptr) {
        std::copy(givenX_, givenX_ + count, xs);
        std::copy(givenY_, givenY_ + count, ys);
        givenX_ += count;
        givenY_ += count;
        return false;
    }
    std::int32_t values[2 * kMostPoints];
    if (sequence_) {
        sequence_->take(values, 2 * count);
    } else {
        for (int k = 0; k < 2 * count; ++k) values[k] = std::rand();
    }
    for (int k = 0; k < count; ++k) {
        // A 31-bit value over 2^31 is exact in a double and below 1: 1073741824 gives 0.5.
        xs[k] = values[2 * k] / 2147483648.0;
        ys[k] = values[2 * k + 1] / 2147483648.0;
    }
    // Only xCodes is tested, so yCodes must come with it.
    if (xCodes == nullptr) return false;
    for (int k = 0; k < count; ++k) {
        xCodes[k] = static_cast<std::uint32_t>(values[2 * k]);
        yCodes[k] = static_cast<std::uint32_t>(values[2 * k + 1]);
    }
    return true;
}
