#pragma once
// Every allocation whose failure the program reports as "Memoria insufficiente"
// goes through here: it never throws, and tests can make the Nth call fail.

#include <cstddef>
#include <memory>

namespace allocation {

// Zero-filled storage for count objects of size bytes, or null when memory
// runs out (or the product overflows). Release with allocation::release.
void* zeroed(std::size_t count, std::size_t size) noexcept;
void release(void* block) noexcept;

// Test seam: the nth call to zeroed() from now on fails (1 = the next call).
// 0 disarms it. Production code never arms it.
void failOnCall(long nth) noexcept;

struct Release {
    void operator()(void* block) const noexcept { release(block); }
};

// A zeroed array owned for the duration of a call.
template <class T>
using Array = std::unique_ptr<T[], Release>;

template <class T>
Array<T> zeroedArray(std::size_t count) noexcept {
    return Array<T>(static_cast<T*>(zeroed(count, sizeof(T))));
}

// One heap record, zero-filled: the polygon records are plain structs linked by
// raw pointers, released by their owner.
template <class T>
T* zeroedRecord() noexcept {
    return static_cast<T*>(zeroed(1, sizeof(T)));
}

}  // namespace allocation
