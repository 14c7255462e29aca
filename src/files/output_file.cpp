// Takes the output file's buffer (the large one from working storage, the
// small one claimed by one file at a time), hands it to the file in whole
// pages, checks every write, and tells the progress once per block written.
#include "files/output_file.hpp"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/allocation.hpp"
#include "files/descriptor_writes.hpp"
#include "files/parallel_section.hpp"

namespace {
alignas(4096) char smallBuffer[WriteBuffer::kSmallSize];
std::atomic<bool> smallBufferInUse{false};
// Atomic: the writes of several threads read it.
std::atomic<bool> stopAfterFirst = false;
}  // namespace

namespace write_seams {
void stopAfterFirstBlock(bool stop) noexcept { stopAfterFirst = stop; }
bool stopsAfterFirstBlock() noexcept { return stopAfterFirst; }
}  // namespace write_seams

bool WriteBuffer::acquire() noexcept {
    release();
    data_ = static_cast<char*>(allocation::working(kLargeSize));
    if (data_ != nullptr) {
        size_ = kLargeSize;
        return true;
    }
    if (smallBufferInUse.exchange(true)) return false;
    data_ = smallBuffer;
    size_ = kSmallSize;
    small_ = true;
    return true;
}

void WriteBuffer::release() noexcept {
    if (small_) {
        smallBufferInUse.store(false);
    } else if (data_ != nullptr) {
        allocation::release(data_);
    }
    data_ = nullptr;
    size_ = 0;
    small_ = false;
}

OutputFile::OutputFile(std::string name, WriteProgress* progress) : name_(std::move(name)), progress_(progress) {}

OutputFile::~OutputFile() {
    if (file_.isOpen()) abandon();
}

bool OutputFile::refuse(Failure failure, int error) {
    failure_ = failure;
    reason_ = errorText(error != 0 ? error : EIO);
    buffer_.release();
    return false;
}

bool OutputFile::create() {
    errno = 0;
    FileTarget target;
    if (!findTarget(name_, target)) return refuse(Failure::CannotCreate, errno);
    // The buffer before the file, so that a file is never made for nothing.
    if (!buffer_.acquire()) return refuse(Failure::OutOfMemory, ENOMEM);
    errno = 0;
    if (!file_.create(target)) return refuse(Failure::CannotCreate, errno);
    failure_ = Failure::None;
    cursor_ = buffer_.data();
    end_ = cursor_ + buffer_.size();
    if (progress_ != nullptr) {
        progress_->started(name_);
        progressStarted_ = true;
    }
    return true;
}

void OutputFile::makeRoom() { writeOut(kPageSize); }

// Hands the buffer to the file in whole multiples of unit, keeping the rest
// at the front of the buffer. With unit a page, every write but the last
// starts and ends on a page boundary of the file, and the file system never
// fills one page from two writes.
void OutputFile::writeOut(std::size_t unit) {
    char* const start = buffer_.data();
    const std::size_t pending = static_cast<std::size_t>(cursor_ - start);
    const std::size_t whole = pending / unit * unit;
    if (failed_) {
        cursor_ = start;
        return;
    }
    if (whole == 0) return;
    errno = 0;
    if (!file_.append(start, whole)) {
        fail(errno);
        cursor_ = start;
        return;
    }
    written_ += whole;
    std::memmove(start, start + whole, pending - whole);
    cursor_ = start + (pending - whole);
    afterBlock();
}

// Once per block that reaches the file, never per pattern.
void OutputFile::afterBlock() {
    if (progress_ != nullptr && !failed_ && !progress_->advanced(written_, expected_)) fail(ECANCELED);
    if (!stoppedBySeam_ && write_seams::stopsAfterFirstBlock()) {
        stoppedBySeam_ = true;
        raise(SIGSTOP);
    }
}

void OutputFile::writeSection(const ChunkedSection& section) {
    int done = 0;
    const int threads = threadsFor(section);
    if (threads > 1 && !failed_ && file_.placement() != StagedFile::Placement::InPlace) {
        // Everything before the section reaches the file first, so that the
        // section starts where the file ends.
        writeOut(1);
        if (!failed_ && cursor_ == buffer_.data()) {
            const unsigned long long start = written_;
            const ParallelOutcome outcome =
                writeInParallel(file_.descriptor(), start, section, threads, [this, start](unsigned long long bytes) {
                    written_ = start + bytes;
                    afterBlock();
                    return !failed_;
                });
            done = outcome.chunksWritten;
            const unsigned long long reported = written_;
            written_ = start + outcome.bytes;
            errno = 0;
            if (failed_) {
                // the progress asked the write to stop
            } else if (outcome.error != 0) {
                fail(outcome.error);
            } else if (!file_.seekTo(written_)) {
                fail(errno);
            } else if (written_ != reported) {
                // Reports the section's end: the other threads may have
                // written its last chunks, or all of them, unheard.
                afterBlock();
            }
        }
    }
    for (int i = done; i < section.chunkCount() && !failed_; ++i) section.format(*this, i);
}

void OutputFile::expect(unsigned long long bytes) {
    if (failed_ || !file_.isOpen()) return;
    const auto position = written_ + static_cast<unsigned long long>(cursor_ - buffer_.data());
    if (file_.placement() != StagedFile::Placement::InPlace) setAsideSpace(file_.descriptor(), position, bytes);
    expected_ = position + bytes;
}

void OutputFile::fail(int error) {
    if (failed_) return;
    failed_ = true;
    stopped_ = true;
    reason_ = errorText(error != 0 ? error : EIO);
}

bool OutputFile::finish() {
    writeOut(1);
    if (!failed_ && progressStarted_ && !progress_->mayPlace()) fail(ECANCELED);
    errno = 0;
    if (!failed_ && !file_.complete(written_)) fail(errno);
    file_.discard();
    endProgress();
    buffer_.release();
    return !failed_;
}

void OutputFile::abandon() {
    file_.discard();
    endProgress();
    buffer_.release();
}

void OutputFile::endProgress() {
    if (progressStarted_) progress_->ended();
    progressStarted_ = false;
}

WriteOutcome notCreated(const OutputFile& file) {
    if (file.failure() == OutputFile::Failure::OutOfMemory) return {WriteOutcome::Kind::OutOfMemory, file.name(), {}};
    return {WriteOutcome::Kind::NotCreated, file.name(), file.reason()};
}

WriteOutcome finishedOutcome(OutputFile& file) {
    if (!file.finish()) return {WriteOutcome::Kind::WriteFailed, file.name(), file.reason()};
    return {WriteOutcome::Kind::Written, file.name(), {}};
}
