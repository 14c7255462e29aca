// The parallel section on its own, with its chunks' lengths known beforehand
// or found as they are made: chunks made by several threads land in order at
// their offsets, a chunk of the wrong length or past its room stops the
// section there, a failed write is reported, and refused threads and buffers
// leave the text as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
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
#include <vector>

#include "common/allocation.hpp"
#include "common/parallel_ranges.hpp"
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

TEST(ParallelSection, SmallSectionsTakeNoThreads) {
    EXPECT_EQ(threadsFor(Lines(3)), 1);
}

// Chunk i is a line "chunk i" padded with its letter to 100 + 733 i % 1900
// bytes. With its lengths known, each chunk announces its own length and
// chunk `wrong`, when given, comes out one byte longer; otherwise each is
// made in a room of kRoom bytes and chunk `wrong` outgrows it, its buffer's
// reserve and all. When meet, the chunks wait a while at most for a second
// thread to make one.
class VariedLines : public ChunkedSection {
public:
    static constexpr std::size_t kRoom = 2000;

    VariedLines(int count, bool known, int wrong, bool meet)
        : count_(count), known_(known), wrong_(wrong), meet_(meet) {}

    int chunkCount() const override { return count_; }
    bool lengthsKnown() const override { return known_; }
    std::size_t chunkBytes(int i) const override { return known_ ? textOf(i).size() : kRoom; }

    void format(TextSink& sink, int i) const override {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            threads_.insert(std::this_thread::get_id());
            met_.notify_all();
            if (meet_) met_.wait_for(lock, std::chrono::seconds(10), [&] { return threads_.size() >= 2; });
        }
        if (i != wrong_) return sink.write(textOf(i));
        if (known_) return sink.write(textOf(i) + "+");
        sink.write(std::string(kRoom + 2 * TextSink::kMaxReserve, '!'));
    }

    static std::string textOf(int i) {
        std::string text = "chunk " + std::to_string(i) + "\n";
        text.resize(100 + 733 * static_cast<std::size_t>(i) % 1900, static_cast<char>('a' + i % 26));
        return text;
    }

    std::size_t threadsSeen() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return threads_.size();
    }

private:
    int count_;
    bool known_;
    int wrong_;
    bool meet_;
    mutable std::mutex mutex_;
    mutable std::condition_variable met_;
    mutable std::set<std::thread::id> threads_;
};

// Where the section is written: a file after a header of kHead bytes, a
// descriptor open for reading only, a device that is always full, or a file
// whose size limit falls within chunk 10.
enum class Target { File, ReadOnly, FullDevice, SizeLimit };
constexpr unsigned long long kHead = 5;
constexpr int kChunks = 40;

struct SectionCase {
    const char* name;
    int threads;
    int failThreadsFrom;    // thread_seams::failThreadsFrom, 0 for none
    long refusedWorking;    // the write's nth working allocation refused, 0 for none
    int wrong;              // the chunk of the wrong length, -1 for none
    int stopAtCall;         // afterChunk returns false on this call (1 = the first), 0 never
    Target target;
    int chunksWritten;      // -1: at least those up to the caller's first
    int error;
    bool several;           // several threads take part
};

// The write's working allocations: the chunks' offsets, their marks, the
// caller's buffer, then the helpers' buffers.
const SectionCase kSectionCases[] = {
    {"SeveralThreads", 4, 0, 0, -1, 0, Target::File, kChunks, 0, true},
    {"OneThread", 1, 0, 0, -1, 0, Target::File, kChunks, 0, false},
    {"ThreadsRefused", 4, 1, 0, -1, 0, Target::File, kChunks, 0, false},
    {"SomeThreadsRefused", 4, 2, 0, -1, 0, Target::File, kChunks, 0, true},
    {"OffsetsRefused", 4, 0, 1, -1, 0, Target::File, 0, 0, false},
    {"MarksRefused", 4, 0, 2, -1, 0, Target::File, 0, 0, false},
    {"CallersBufferRefused", 4, 0, 3, -1, 0, Target::File, 0, 0, false},
    {"FirstHelpersBufferRefused", 4, 0, 4, -1, 0, Target::File, kChunks, 0, true},
    {"LastHelpersBufferRefused", 4, 0, 6, -1, 0, Target::File, kChunks, 0, true},
    {"SeventhChunkWrong", 4, 0, 0, 7, 0, Target::File, 7, 0, true},
    {"FirstChunkWrong", 4, 0, 0, 0, 0, Target::File, 0, 0, true},
    {"LastChunkWrong", 1, 0, 0, kChunks - 1, 0, Target::File, kChunks - 1, 0, false},
    {"StoppedAfterThirdChunk", 1, 0, 0, -1, 3, Target::File, 3, 0, false},
    // Two threads, so that each makes a chunk while the other waits to meet it.
    {"StoppedAmongThreads", 4, 2, 0, -1, 1, Target::File, -1, 0, true},
    {"ReadOnlyDescriptor", 4, 0, 0, -1, 0, Target::ReadOnly, 0, EBADF, true},
    {"FullDevice", 4, 0, 0, -1, 0, Target::FullDevice, 0, ENOSPC, true},
    {"SizeLimitWithinChunkTen", 4, 0, 0, -1, 0, Target::SizeLimit, 10, EFBIG, true},
};

class SectionCases : public ::testing::TestWithParam<std::tuple<SectionCase, bool>> {};

// The bytes of chunks [0, n).
unsigned long long chunkTextBytes(int n) {
    unsigned long long bytes = 0;
    for (int i = 0; i < n; ++i) bytes += VariedLines::textOf(i).size();
    return bytes;
}

TEST_P(SectionCases, WriteTheChunksBeforeTheFirstThatWentWrongInOrder) {
    const SectionCase& test = std::get<0>(GetParam());
    const bool known = std::get<1>(GetParam());
    const ScratchDirectory scratch;
    const std::filesystem::path path = scratch.path() / "lines";
    int descriptor = -1;
    if (test.target == Target::FullDevice) {
        descriptor = open("/dev/full", O_WRONLY | O_CLOEXEC);
    } else if (test.target == Target::ReadOnly) {
        std::ofstream(path) << "head\n";
        descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } else {
        descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_EQ(write(descriptor, "head\n", kHead), static_cast<ssize_t>(kHead));
    }
    ASSERT_GE(descriptor, 0);

    rlimit previousLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    struct sigaction previousAction {};
    if (test.target == Target::SizeLimit) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previousAction), 0);
        rlimit limit = previousLimit;
        limit.rlim_cur = kHead + chunkTextBytes(10) + VariedLines::textOf(10).size() / 2;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }

    const VariedLines lines(kChunks, known, test.wrong, test.several);
    std::vector<unsigned long long> reported;
    thread_seams::failThreadsFrom(test.failThreadsFrom);
    allocation::failWorkingOnCall(test.refusedWorking);
    const ParallelOutcome outcome =
        writeInParallel(descriptor, kHead, lines, test.threads, [&](unsigned long long bytes) {
            reported.push_back(bytes);
            return static_cast<int>(reported.size()) != test.stopAtCall;
        });
    allocation::failWorkingOnCall(0);
    thread_seams::failThreadsFrom(0);
    if (test.target == Target::SizeLimit) {
        setrlimit(RLIMIT_FSIZE, &previousLimit);
        sigaction(SIGXFSZ, &previousAction, nullptr);
    }
    ASSERT_EQ(close(descriptor), 0);

    if (test.chunksWritten >= 0) {
        EXPECT_EQ(outcome.chunksWritten, test.chunksWritten);
    } else {
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_GE(outcome.bytes, reported[0]);
    }
    EXPECT_EQ(outcome.error, test.error);
    EXPECT_EQ(outcome.bytes, chunkTextBytes(outcome.chunksWritten));
    // The progress hears of the caller's chunks, each at the end of a chunk;
    // where the offsets wait for the chunks before, of none past a stop.
    if (test.stopAtCall > 0) {
        EXPECT_EQ(static_cast<int>(reported.size()), test.stopAtCall);
    }
    for (const unsigned long long bytes : reported) {
        int ends = 0;
        while (chunkTextBytes(ends) < bytes) ++ends;
        EXPECT_EQ(chunkTextBytes(ends), bytes);
        if (test.error == 0 && (!known || test.chunksWritten == kChunks)) {
            EXPECT_LE(bytes, outcome.bytes);
        }
    }
    if (test.several) {
        EXPECT_GE(lines.threadsSeen(), 2u);
    } else if (test.threads == 1 || test.failThreadsFrom == 1) {
        EXPECT_LE(lines.threadsSeen(), 1u);
    }
    if (test.target == Target::FullDevice) return;

    std::string expected = "head\n";
    for (int i = 0; i < outcome.chunksWritten; ++i) expected += VariedLines::textOf(i);
    const std::string text = file_text::read(path);
    if (test.target == Target::File && test.chunksWritten == 0 && test.wrong < 0) {
        // Refused before any chunk was made.
        EXPECT_EQ(text, "head\n");
    } else {
        EXPECT_EQ(text.substr(0, expected.size()), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(ParallelSections, SectionCases, ::testing::Combine(::testing::ValuesIn(kSectionCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<SectionCases::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "LengthsKnown" : "LengthsFound");
                         });

// A chunk placed once its offset is known starts where clear() at that offset
// would have started it, with its text whole.
TEST(ChunkText, PlacedTextTakesTheAlignmentOfItsOffset) {
    ChunkText chunk;
    ASSERT_TRUE(chunk.allocate(4096));
    const std::string text(4096, 'x');
    for (const unsigned long long position : {0ull, 1ull, 45ull, 63ull, 64ull, 1000001ull}) {
        chunk.clearUnplaced();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(chunk.text().data()) % ChunkText::kCopyAlignment, 0u);
        chunk.write(text);
        chunk.place(position);
        ASSERT_FALSE(chunk.overflowed());
        EXPECT_EQ(chunk.text(), text);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(chunk.text().data()) % ChunkText::kCopyAlignment,
                  position % ChunkText::kCopyAlignment);
    }
}

}  // namespace
