#pragma once
// Every allocation of the program goes through here, in two kinds, and never
// throws. Reported storage (the records, the sets' arrays, the membership
// table) is what the dialogue reports as "Memoria insufficiente" when it
// cannot be had; working storage (the tables of the fast paths) only makes its
// caller take a slower path that needs none. Tests can make the Nth call of
// either kind fail.

#include <cstddef>
#include <memory>
#include <string_view>

// The engine's words for reported storage that cannot be had; each front end
// frames them in its own way.
inline constexpr std::string_view kOutOfMemoryMessage = "Memoria insufficiente";

namespace allocation {

// Returns zero-filled reported storage for count objects of size bytes, or null
// when memory runs out (or the product overflows). Release with release().
void* zeroed(std::size_t count, std::size_t size) noexcept;

// Returns uninitialised working storage of bytes, or null. Release with
// release().
void* working(std::size_t bytes) noexcept;

// Releases a block of either kind; null is ignored.
void release(void* block) noexcept;

// Arm test seams: the nth call of that kind from now on fails (1 = the next
// call); 0 disarms it. Production code never arms them.
void failOnCall(long nth) noexcept;
void failWorkingOnCall(long nth) noexcept;
// Makes the nth working allocation from now on and every one after it fail,
// as where memory has run out for good; 0 disarms it.
void failWorkingFrom(long nth) noexcept;

// Returns how many working allocations have been asked for so far, so that a
// test can make each of them fail in turn.
long workingCalls() noexcept;

struct Release {
    void operator()(void* block) const noexcept { release(block); }
};

// Owns a zeroed reported array for the duration of a call.
template <class T>
using Array = std::unique_ptr<T[], Release>;

template <class T>
Array<T> zeroedArray(std::size_t count) noexcept {
    return Array<T>(static_cast<T*>(zeroed(count, sizeof(T))));
}

// Returns one heap record, zero-filled: the polygon records are plain structs
// linked by raw pointers, released by their owner.
template <class T>
T* zeroedRecord() noexcept {
    return static_cast<T*>(zeroed(1, sizeof(T)));
}

}  // namespace allocation

// Owns working storage of the fast paths for the object that needs it: when
// it cannot be had, its owner takes the plain path, which needs none.
template <class T>
class Scratch {
public:
    // Returns false when the storage cannot be had; the contents are
    // uninitialised.
    bool allocate(std::size_t count) {
        data_.reset(static_cast<T*>(allocation::working(sizeof(T) * count)));
        return data_ != nullptr;
    }
    T* get() const { return data_.get(); }
    T& operator[](std::size_t i) const { return data_.get()[i]; }

private:
    std::unique_ptr<T, allocation::Release> data_;
};
