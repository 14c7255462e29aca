// The parallel section on its own: chunks made by several threads land in
// order at their offsets, a chunk of the wrong length stops the section
// there, and a failed write is reported.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "files/parallel_section.hpp"
#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"

namespace {

// Chunk i is a line "chunk i" padded with its letter to 1000 + 37 i bytes;
// chunk `longer`, when given, comes out one byte longer than announced.
class Lines : public ChunkedSection {
public:
    explicit Lines(int count, int longer = -1) : count_(count), longer_(longer) {}

    int chunkCount() const override { return count_; }
    std::size_t chunkBytes(int i) const override { return 1000 + 37 * static_cast<std::size_t>(i); }

    void format(TextSink& sink, int i) const override {
        meetAnotherThread();
        const std::string text = textOf(i) + (i == longer_ ? "+" : "");
        sink.write(text);
    }

    std::string textOf(int i) const {
        std::string text = "chunk " + std::to_string(i) + "\n";
        text.resize(chunkBytes(i), static_cast<char>('a' + i % 26));
        return text;
    }

    std::size_t threadsSeen() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return threads_.size();
    }

private:
    // The first chunks wait, a while at most, for a second thread to make
    // one, so that a section of several threads is seen to use them.
    void meetAnotherThread() const {
        std::unique_lock<std::mutex> lock(mutex_);
        threads_.insert(std::this_thread::get_id());
        met_.notify_all();
        met_.wait_for(lock, std::chrono::seconds(10), [&] { return threads_.size() >= 2; });
    }

    int count_;
    int longer_;
    mutable std::mutex mutex_;
    mutable std::condition_variable met_;
    mutable std::set<std::thread::id> threads_;
};

TEST(ParallelSection, ChunksOfSeveralThreadsLandInOrder) {
    const ScratchDirectory scratch;
    const std::filesystem::path path = scratch.path() / "lines";
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(write(descriptor, "head\n", 5), 5);
    const Lines lines(40);
    ASSERT_EQ(threadsFor(lines), static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency()))));
    unsigned long long reported = 0;
    const ParallelOutcome outcome =
        writeInParallel(descriptor, 5, lines, 4, [&](unsigned long long bytes) {
            reported = std::max(reported, bytes);
            return true;
        });
    ASSERT_EQ(close(descriptor), 0);
    std::string expected = "head\n";
    for (int i = 0; i < 40; ++i) expected += lines.textOf(i);
    EXPECT_EQ(outcome.chunksWritten, 40);
    EXPECT_EQ(outcome.bytes, expected.size() - 5);
    EXPECT_EQ(outcome.error, 0);
    EXPECT_LE(reported, outcome.bytes);
    EXPECT_EQ(file_text::read(path), expected);
    EXPECT_GE(lines.threadsSeen(), 2u);
}

TEST(ParallelSection, StopsAtAChunkLongerThanAnnounced) {
    const ScratchDirectory scratch;
    const std::filesystem::path path = scratch.path() / "lines";
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(descriptor, 0);
    const Lines lines(40, 7);
    const ParallelOutcome outcome = writeInParallel(descriptor, 0, lines, 4, [](unsigned long long) { return true; });
    ASSERT_EQ(close(descriptor), 0);
    std::string expected;
    for (int i = 0; i < 7; ++i) expected += lines.textOf(i);
    EXPECT_EQ(outcome.chunksWritten, 7);
    EXPECT_EQ(outcome.bytes, expected.size());
    EXPECT_EQ(outcome.error, 0);
    EXPECT_EQ(file_text::read(path).substr(0, expected.size()), expected);
}

TEST(ParallelSection, ReportsAFailedWrite) {
    const ScratchDirectory scratch;
    const std::filesystem::path path = scratch.path() / "lines";
    std::ofstream(path) << "";
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    const Lines lines(40);
    const ParallelOutcome outcome = writeInParallel(descriptor, 0, lines, 4, [](unsigned long long) { return true; });
    close(descriptor);
    EXPECT_EQ(outcome.error, EBADF);
    EXPECT_EQ(outcome.chunksWritten, 0);
    EXPECT_EQ(outcome.bytes, 0u);
}

TEST(ParallelSection, SmallSectionsTakeNoThreads) { EXPECT_EQ(threadsFor(Lines(3)), 1); }

}  // namespace
