// operator new and delete on malloc and free, with the countdown to the
// allocation that throws. A file of its own, so that no caller inlines them.
#include "plot/failing_new.hpp"

#include <cstdlib>
#include <new>

namespace {
long countdown = 0;
bool hasThrown = false;
}  // namespace

namespace failing_new {

void throwOnAllocation(long nth) {
    countdown = nth;
    hasThrown = false;
}

bool thrown() { return hasThrown; }

}  // namespace failing_new

void* operator new(std::size_t size) {
    if (countdown > 0 && --countdown == 0) {
        hasThrown = true;
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
