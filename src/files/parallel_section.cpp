// Runs the workers of a parallel section: they claim chunks in order, format
// them into their own buffers, check their length and write them at their
// offsets, which, where the lengths are not known beforehand, each chunk
// takes from the end its predecessor publishes.
#include "files/parallel_section.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

#include "common/allocation.hpp"
#include "common/parallel_ranges.hpp"
#include "files/descriptor_writes.hpp"

namespace {

// Below this many chunks (about 2 MiB each) threads cost more than they gain.
constexpr int kFewestChunksForThreads = 4;
// The file's writes take its lock in the kernel one at a time, so threads
// gain only while some are making chunks as one writes. Four keep the lock
// busy; more only wait on it, each with a chunk buffer of its own
// (doc/PERFORMANCE.md has the figures).
constexpr int kMostThreads = 4;

// Chunks are claimed in order, each by a worker that is running and that
// either writes it or stops the section at or before it. Where a chunk waits
// for its predecessor's end, that predecessor was claimed earlier, and so
// comes to publish its end or to stop the section: no chunk waits for ever.
class Workers {
public:
    // REQUIRES: offsets has chunkCount() + 1 entries, done chunkCount();
    // offsets[0] is the section's start and, where the section's lengths are
    // known, offsets[i + 1] the end of chunk i.
    Workers(int descriptor, const ChunkedSection& section, unsigned long long* offsets, unsigned char* done)
        : descriptor_(descriptor),
          section_(section),
          lengthsKnown_(section.lengthsKnown()),
          offsets_(offsets),
          done_(done),
          stopAt_(section.chunkCount()) {}

    // Claims and writes chunks into chunk until none is left or one went wrong.
    // REQUIRES: chunk allocated for the largest chunkBytes.
    void work(ChunkText& chunk, const std::function<bool(unsigned long long)>* afterChunk) {
        for (;;) {
            const int i = next_.fetch_add(1, std::memory_order_relaxed);
            if (i >= stopAt_.load(std::memory_order_relaxed)) return;
            if (lengthsKnown_) {
                chunk.clear(offsets_[i]);
            } else {
                chunk.clearUnplaced();
            }
            section_.format(chunk, i);
            const std::size_t bytes = chunk.text().size();
            if (chunk.overflowed() || (lengthsKnown_ && bytes != offsets_[i + 1] - offsets_[i])) {
                stop(i, 0);
                return;
            }
            unsigned long long start = offsets_[i];
            if (!lengthsKnown_) {
                if (!awaitStart(i, start)) return;
                chunk.place(start);
                publishEnd(i, start + bytes);
            }
            if (!writeWholeAt(descriptor_, chunk.text().data(), bytes, start)) {
                stop(i, errno != 0 ? errno : EIO);
                return;
            }
            done_[i] = 1;
            if (afterChunk != nullptr && !(*afterChunk)(start + bytes - offsets_[0])) {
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
    // Waits until chunk i's predecessor has published its end, which is then
    // start. Returns false when the section stopped at or before chunk i
    // instead.
    bool awaitStart(int i, unsigned long long& start) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return stopAt_.load() <= i || published_ >= i; });
        if (stopAt_.load() <= i) return false;
        start = offsets_[i];
        return true;
    }

    void publishEnd(int i, unsigned long long end) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            offsets_[i + 1] = end;
            published_ = i + 1;
        }
        changed_.notify_all();
    }

    // Stops the section at chunk i: no chunk from i on is claimed or written
    // any more. It remembers a failed write's error.
    void stop(int i, int error) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            int current = stopAt_.load();
            while (i < current && !stopAt_.compare_exchange_weak(current, i)) {
            }
        }
        changed_.notify_all();
        if (error != 0) {
            int none = 0;
            error_.compare_exchange_strong(none, error);
        }
    }

    const int descriptor_;
    const ChunkedSection& section_;
    const bool lengthsKnown_;
    // Chunk i starts at offsets_[i], and ends where i + 1 starts. Where the
    // lengths are not known, offsets_[i + 1] is written once, under mutex_,
    // by the worker of chunk i.
    unsigned long long* const offsets_;
    unsigned char* const done_;  // each written by the one worker that claimed its chunk
    std::atomic<int> next_ = 0;
    std::atomic<int> stopAt_;  // lowered under mutex_, so that a waiter hears of it
    std::atomic<int> error_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;  // a chunk's end published, or the section stopped
    int published_ = 0;                // offsets_[0 .. published_] are known; under mutex_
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
    ChunkText callersChunk;
    if (!offsets.allocate(count + 1) || !done.allocate(count)) return {};
    // Asks each chunk's length once: a section of blocks sums its chunks'
    // blocks for it.
    const bool lengthsKnown = section.lengthsKnown();
    std::size_t largest = 0;
    offsets[0] = position;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t bytes = section.chunkBytes(static_cast<int>(i));
        largest = std::max(largest, bytes);
        if (lengthsKnown) offsets[i + 1] = offsets[i] + bytes;
        done[i] = 0;
    }
    // Takes the caller's buffer before any thread starts, so that the thread
    // that hears of the progress always takes part.
    if (!callersChunk.allocate(largest)) return {};
    Workers workers(descriptor, section, offsets.get(), done.get());
    // The helpers take no signal: a signal during the write finds the calling
    // thread, whose handler removes what was written. A helper that cannot
    // have its buffer claims nothing.
    const auto helper = [&workers, largest] {
        ChunkText chunk;
        if (chunk.allocate(largest)) workers.work(chunk, nullptr);
    };
    const auto caller = [&workers, &callersChunk, &afterChunk] { workers.work(callersChunk, &afterChunk); };
    onThreads(threads, helper, caller);
    return workers.outcome();
}

// A chunk's buffer has a reserve's room past its capacity, from a start up
// to kCopyAlignment - 1 bytes into it.
bool ChunkText::allocate(std::size_t capacity) {
    // Every reserve within the capacity is granted without running out, and
    // place() has room to move the text on by less than kCopyAlignment.
    const std::size_t bytes = capacity + kMaxReserve + 2 * kCopyAlignment;
    if (!buffer_.allocate(bytes)) return false;
    end_ = buffer_.get() + bytes - kCopyAlignment;
    clear(0);
    return true;
}

void ChunkText::clear(unsigned long long position) {
    // Takes position - address modulo the alignment (a power of two, so the
    // unsigned wrap keeps the residue): that is the shift that makes them
    // agree.
    static_assert((kCopyAlignment & (kCopyAlignment - 1)) == 0);
    const auto address = reinterpret_cast<std::uintptr_t>(buffer_.get());
    start_ = buffer_.get() + (position - address) % kCopyAlignment;
    cursor_ = start_;
    overflowed_ = false;
}

void ChunkText::place(unsigned long long position) {
    const std::size_t length = static_cast<std::size_t>(cursor_ - start_);
    char* const from = start_;
    clear(position);
    std::memmove(start_, from, length);
    cursor_ = start_ + length;
}

void ChunkText::makeRoom() {
    overflowed_ = true;
    cursor_ = start_;
}
