// Implements the two kinds of allocation and their failure seams, and asks
// for large pages for the big arrays.
#include "common/allocation.hpp"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace allocation {
namespace {
// Keeps the seams atomic: the writers' threads take working storage too.
std::atomic<long> reportedCallsUntilFailure = 0;
std::atomic<long> workingCallsUntilFailure = 0;
std::atomic<long> workingCallCount = 0;
std::atomic<long> workingRefusedFrom = 0;  // the first call refused for good, 0 for none

// Returns true when the armed seam says this call fails.
bool seamFails(std::atomic<long>& callsUntilFailure) noexcept {
    if (callsUntilFailure.load(std::memory_order_relaxed) <= 0) return false;
    return callsUntilFailure.fetch_sub(1, std::memory_order_relaxed) == 1;
}

// The pattern arrays run to tens or hundreds of megabytes and are filled
// once from end to end: in 2 MiB pages the kernel takes one fault where it
// would take 512.
void preferLargePages(void* block, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kLargePage = std::size_t{1} << 21;
    if (bytes < 2 * kLargePage) return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kLargePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}
}  // namespace

void* zeroed(std::size_t count, std::size_t size) noexcept {
    if (seamFails(reportedCallsUntilFailure)) return nullptr;
    if (count == 0) count = 1;  // a zero-sized set still needs a distinct block
    void* block = std::calloc(count, size);
    if (block != nullptr) preferLargePages(block, count * size);
    return block;
}

void* working(std::size_t bytes) noexcept {
    const long call = ++workingCallCount;
    if (seamFails(workingCallsUntilFailure)) return nullptr;
    const long refusedFrom = workingRefusedFrom.load(std::memory_order_relaxed);
    if (refusedFrom > 0 && call >= refusedFrom) return nullptr;
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void release(void* block) noexcept { std::free(block); }

void failOnCall(long nth) noexcept { reportedCallsUntilFailure = nth > 0 ? nth : 0; }
void failWorkingOnCall(long nth) noexcept { workingCallsUntilFailure = nth > 0 ? nth : 0; }
void failWorkingFrom(long nth) noexcept { workingRefusedFrom = nth > 0 ? workingCallCount + nth : 0; }
long workingCalls() noexcept { return workingCallCount; }

}  // namespace allocation
