// The pattern file's buffer when working storage is refused: the file is
// written through the small buffer with the same bytes; a second file that
// finds the small one taken as well reports memory out and leaves nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/allocation.hpp"
#include "files/output_file.hpp"
#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"

namespace {

namespace fs = std::filesystem;

// Pieces of every size up to the largest reserve, through write() and
// through reserve() and commit().
void writeSet(OutputFile& file, std::string& expected) {
    for (std::size_t size = 1; size <= OutputFile::kMaxReserve; size = size * 3 + 1) {
        const std::string piece(size, static_cast<char>('a' + size % 26));
        file.write(piece);
        char* out = file.reserve(size);
        std::fill_n(out, size, 'z');
        file.commit(out + size);
        expected += piece + std::string(size, 'z');
    }
}

TEST(WriteBuffer, RefusedWorkingStorageGivesTheSameFile) {
    const ScratchDirectory scratch;
    allocation::failWorkingOnCall(1);
    OutputFile file((scratch.path() / "small.pat").string());
    ASSERT_TRUE(file.create());
    allocation::failWorkingOnCall(0);
    std::string expected;
    writeSet(file, expected);
    writeSet(file, expected);
    ASSERT_TRUE(file.finish()) << file.reason();
    EXPECT_EQ(file_text::read(scratch.path() / "small.pat"), expected);
}

TEST(WriteBuffer, NoBufferAtAllIsMemoryOutAndNoFile) {
    const ScratchDirectory scratch;
    allocation::failWorkingOnCall(1);
    OutputFile first((scratch.path() / "first.pat").string());
    ASSERT_TRUE(first.create());
    allocation::failWorkingOnCall(1);
    OutputFile second((scratch.path() / "second.pat").string());
    EXPECT_FALSE(second.create());
    allocation::failWorkingOnCall(0);
    EXPECT_EQ(second.failure(), OutputFile::Failure::OutOfMemory);
    EXPECT_EQ(notCreated(second).kind, WriteOutcome::Kind::OutOfMemory);
    first.abandon();
    EXPECT_TRUE(fs::is_empty(scratch.path()));

    // The small buffer is free again once its file is done.
    allocation::failWorkingOnCall(1);
    OutputFile third((scratch.path() / "third.pat").string());
    EXPECT_TRUE(third.create());
    allocation::failWorkingOnCall(0);
    third.write("x\n");
    EXPECT_TRUE(third.finish());
    EXPECT_EQ(file_text::read(scratch.path() / "third.pat"), "x\n");
}

}  // namespace
