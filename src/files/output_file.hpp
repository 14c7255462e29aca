#pragma once
// Writes an output file, a pattern file or a picture, the one way either
// reaches the disk: through one large buffer into a file that takes its name
// only when it is complete, every write checked. A file that is not finished
// cleanly leaves nothing behind, and a file it would have replaced stays as
// it was.

#include <cstddef>
#include <string>
#include <string_view>

#include "files/parallel_section.hpp"
#include "files/staged_file.hpp"
#include "files/text_sink.hpp"
#include "files/write_outcome.hpp"

// The output file's buffer: 2 MiB of working storage, or, when memory has
// run out, a smaller one kept in the program's image, which needs none.
class WriteBuffer {
public:
    static constexpr std::size_t kLargeSize = std::size_t{1} << 21;
    static constexpr std::size_t kSmallSize = (std::size_t{1} << 16) + 4096;

    WriteBuffer() = default;
    WriteBuffer(const WriteBuffer&) = delete;
    WriteBuffer& operator=(const WriteBuffer&) = delete;
    ~WriteBuffer() { release(); }

    // Takes the large buffer, else the small one. Returns false only when
    // neither can be had: the small one is in use by another file as well.
    bool acquire() noexcept;
    void release() noexcept;

    char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    bool small_ = false;
};

class OutputFile : public TextSink {
public:
    static constexpr std::size_t kBufferSize = WriteBuffer::kLargeSize;

    // Why create() failed.
    enum class Failure { None, CannotCreate, OutOfMemory };

    // Names the file to be written; nothing is opened yet. progress, when
    // given, hears of the write from create() on.
    // REQUIRES: progress outlives the file.
    explicit OutputFile(std::string name, WriteProgress* progress = nullptr);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();  // an unfinished file is abandoned

    // Checks the name as mode "w" would and opens the file out of sight; the
    // final name is not touched yet. False when the file cannot be created
    // (reason() tells why) or no buffer can be had; failure() tells which.
    bool create();
    Failure failure() const { return failure_; }

    // Takes the writer's count of the bytes still to come and sets the file's
    // space aside for them at once, which costs the file system less than
    // taking it block by block as the writes arrive; a count that proves wrong
    // loses only that gain, as the file is cut to what was written. The count
    // must not exceed what is written, so that no more is set aside than the
    // file will hold. It is also the total the progress hears of.
    void expect(unsigned long long bytes);

    // Writes the section's chunks in order: on several threads at once, each
    // chunk at its own offset, where the section is large and the file a
    // regular one; through the buffer otherwise, and from any chunk whose
    // text proves longer or shorter than announced (or, where the lengths are
    // not known, outgrows its room). After a failed write the rest of the
    // section is not formatted.
    void writeSection(const ChunkedSection& section);

    // Writes the rest and gives the file its name, replacing the file that had
    // it. True when the file is complete on disk; on any failure so far
    // nothing new is left and the previous file is untouched.
    bool finish();

    // Drops the incomplete file; the previous one stays.
    void abandon();

    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }

private:
    // A drained buffer keeps less than a page, and reserve() still has its room.
    static constexpr std::size_t kPageSize = 4096;
    static_assert(kMaxReserve <= WriteBuffer::kSmallSize - kPageSize);
    void makeRoom() override;
    void afterBlock();
    void endProgress();
    void writeOut(std::size_t unit);
    void fail(int error);
    bool refuse(Failure failure, int error);

    std::string name_;
    WriteBuffer buffer_;
    StagedFile file_;
    WriteProgress* progress_;
    bool progressStarted_ = false;
    unsigned long long expected_ = 0;  // the bytes the file is expected to hold, 0 until announced
    bool failed_ = false;
    bool stoppedBySeam_ = false;  // the test seam has stopped this file once
    Failure failure_ = Failure::None;
    unsigned long long written_ = 0;  // bytes handed to the file so far
    std::string reason_;
};

// The two below word a writer's report on its OutputFile for every writer
// alike, so that none of them words a failure its own way.
// Returns the outcome of a file whose create() failed: its name refused, or no
// buffer for it.
WriteOutcome notCreated(const OutputFile& file);
// Finishes the file and returns its outcome; a file that failed anywhere is
// gone by now.
WriteOutcome finishedOutcome(OutputFile& file);

namespace write_seams {
// Arms a test seam: each file then stops the process (SIGSTOP) once its first
// block is written, so that a test can signal it there. Production code never
// arms it. Safe to read from several threads at once.
void stopAfterFirstBlock(bool stop) noexcept;
bool stopsAfterFirstBlock() noexcept;
}  // namespace write_seams
