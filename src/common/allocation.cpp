#include "common/allocation.hpp"

#include <cstdlib>

namespace allocation {
namespace {
long callsUntilFailure = 0;
}

void* zeroed(std::size_t count, std::size_t size) noexcept {
    if (callsUntilFailure > 0 && --callsUntilFailure == 0) return nullptr;
    if (count == 0) count = 1;  // a zero-sized set still needs a distinct block
    return std::calloc(count, size);
}

void release(void* block) noexcept { std::free(block); }

void failOnCall(long nth) noexcept { callsUntilFailure = nth > 0 ? nth : 0; }

}  // namespace allocation
