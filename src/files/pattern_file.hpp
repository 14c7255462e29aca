#pragma once
// The one way a pattern file reaches the disk: written through one large
// buffer into a file that takes its name only when it is complete, every
// write checked. A file that is not finished cleanly leaves nothing behind,
// and a file it would have replaced stays as it was.

#include <cstddef>
#include <string>
#include <string_view>

#include "files/chunked_section.hpp"
#include "files/staged_file.hpp"
#include "files/text_sink.hpp"
#include "files/write_buffer.hpp"
#include "files/write_progress.hpp"

class PatternFile : public TextSink {
public:
    static constexpr std::size_t kBufferSize = WriteBuffer::kLargeSize;

    // Why create() failed.
    enum class Failure { None, CannotCreate, OutOfMemory };

    // progress, when given, hears of the write from create() on.
    // REQUIRES: progress outlives the file.
    explicit PatternFile(std::string name, WriteProgress* progress = nullptr);
    PatternFile(const PatternFile&) = delete;
    PatternFile& operator=(const PatternFile&) = delete;
    ~PatternFile();  // an unfinished file is abandoned

    // Checks the name as mode "w" would and opens the file out of sight; the
    // final name is not touched yet. False when the file cannot be created
    // (reason() tells why) or no buffer can be had; failure() tells which.
    bool create();
    Failure failure() const { return failure_; }

    // The writer's count of the bytes still to come. The file's space is set
    // aside for them at once, which costs the file system less than taking it
    // block by block as the writes arrive; a count that proves wrong loses
    // only that gain, as the file is cut to what was written. The count must
    // not exceed what is written, so that no more is set aside than the file
    // will hold. It is also the total the progress hears of.
    void expect(unsigned long long bytes);

    // Writes the section's chunks in order: on several threads at once, each
    // chunk at its own offset, where the section is large and the file a
    // regular one; through the buffer otherwise, and from any chunk whose
    // text proves longer or shorter than announced. After a failed write the
    // rest of the section is not formatted.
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
    bool stopped_ = false;  // the test seam has stopped this file once
    Failure failure_ = Failure::None;
    unsigned long long written_ = 0;  // bytes handed to the file so far
    std::string reason_;
};
