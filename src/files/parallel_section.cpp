// The workers of a parallel section: chunks claimed in order, formatted into
// their own buffers, checked for their length and written at their offsets.
#include "files/parallel_section.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>

#include "common/allocation.hpp"
#include "common/parallel_ranges.hpp"
#include "files/descriptor_writes.hpp"

namespace {

// Below this many chunks (about 2 MiB each) threads cost more than they gain.
constexpr int kFewestChunksForThreads = 4;
constexpr int kMostThreads = 4;

class Workers {
public:
    // REQUIRES: offsets has chunkCount() + 1 entries, done chunkCount().
    Workers(int descriptor, const ChunkedSection& section, const unsigned long long* offsets, unsigned char* done)
        : descriptor_(descriptor), section_(section), offsets_(offsets), done_(done), stopAt_(section.chunkCount()) {}

    // Claims and writes chunks until none is left or one went wrong. A worker
    // that cannot have its buffer claims nothing.
    void work(const std::function<bool(unsigned long long)>* afterChunk) {
        std::size_t largest = 0;
        for (int i = 0; i < section_.chunkCount(); ++i) largest = std::max(largest, section_.chunkBytes(i));
        ChunkText chunk;
        if (!chunk.allocate(largest)) return;
        for (;;) {
            const int i = next_.fetch_add(1, std::memory_order_relaxed);
            if (i >= stopAt_.load(std::memory_order_relaxed)) return;
            chunk.clear(offsets_[i]);
            section_.format(chunk, i);
            const std::size_t expected = section_.chunkBytes(i);
            if (chunk.overflowed() || chunk.text().size() != expected) {
                stop(i, 0);
                return;
            }
            if (!writeWholeAt(descriptor_, chunk.text().data(), expected, offsets_[i])) {
                stop(i, errno != 0 ? errno : EIO);
                return;
            }
            done_[i] = 1;
            if (afterChunk != nullptr && !(*afterChunk)(offsets_[i] + expected - offsets_[0])) {
                stop(i + 1, 0);
                return;
            }
        }
    }

    // REQUIRES: every worker has returned.
    ParallelOutcome outcome() const {
        ParallelOutcome outcome;
        while (outcome.chunksWritten < section_.chunkCount() && done_[outcome.chunksWritten] != 0) {
            ++outcome.chunksWritten;
        }
        outcome.bytes = offsets_[outcome.chunksWritten] - offsets_[0];
        outcome.error = error_.load();
        return outcome;
    }

private:
    // No chunk from i on is claimed any more; a failed write is remembered.
    void stop(int i, int error) {
        int current = stopAt_.load();
        while (i < current && !stopAt_.compare_exchange_weak(current, i)) {
        }
        if (error != 0) {
            int none = 0;
            error_.compare_exchange_strong(none, error);
        }
    }

    const int descriptor_;
    const ChunkedSection& section_;
    const unsigned long long* const offsets_;  // chunk i starts at offsets_[i], and ends where i + 1 starts
    unsigned char* const done_;                // each written by the one worker that claimed its chunk
    std::atomic<int> next_ = 0;
    std::atomic<int> stopAt_;
    std::atomic<int> error_ = 0;
};

}  // namespace

int threadsFor(const ChunkedSection& section) {
    if (section.chunkCount() < kFewestChunksForThreads) return 1;
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, static_cast<unsigned>(kMostThreads)));
}

ParallelOutcome writeInParallel(int descriptor, unsigned long long position, const ChunkedSection& section,
                                int threads, const std::function<bool(unsigned long long)>& afterChunk) {
    const auto count = static_cast<std::size_t>(section.chunkCount());
    Scratch<unsigned long long> offsets;
    Scratch<unsigned char> done;
    if (!offsets.allocate(count + 1) || !done.allocate(count)) return {};
    offsets[0] = position;
    for (std::size_t i = 0; i < count; ++i) {
        offsets[i + 1] = offsets[i] + section.chunkBytes(static_cast<int>(i));
        done[i] = 0;
    }
    Workers workers(descriptor, section, offsets.get(), done.get());
    // The helpers take no signal: a signal during the write finds the calling
    // thread, whose handler removes what was written.
    const auto helper = [&workers] { workers.work(nullptr); };
    const auto caller = [&workers, &afterChunk] { workers.work(&afterChunk); };
    onThreads(threads, helper, caller);
    return workers.outcome();
}

// A chunk's buffer has a reserve's room past its capacity, from a start up
// to kCopyAlignment - 1 bytes into it.
bool ChunkText::allocate(std::size_t capacity) {
    // Every reserve within the capacity is granted without running out.
    const std::size_t bytes = capacity + kMaxReserve + kCopyAlignment;
    if (!buffer_.allocate(bytes)) return false;
    end_ = buffer_.get() + bytes;
    clear(0);
    return true;
}

void ChunkText::clear(unsigned long long position) {
    // position - address, taken modulo the alignment (a power of two, so the
    // unsigned wrap keeps the residue): the shift that makes them agree.
    static_assert((kCopyAlignment & (kCopyAlignment - 1)) == 0);
    const auto address = reinterpret_cast<std::uintptr_t>(buffer_.get());
    start_ = buffer_.get() + (position - address) % kCopyAlignment;
    cursor_ = start_;
    overflowed_ = false;
}

void ChunkText::makeRoom() {
    overflowed_ = true;
    cursor_ = start_;
}
