// The pattern file's buffer, handed to the file in whole pages, and the check
// of every write and of the close.
#include "files/pattern_file.hpp"

#include <cerrno>
#include <cstring>

#include "files/file_space.hpp"

PatternFile::PatternFile(std::string name) : name_(std::move(name)) {}

PatternFile::~PatternFile() {
    if (file_ != nullptr) abandon();
}

bool PatternFile::create() {
    errno = 0;
    file_ = std::fopen(name_.c_str(), "w");
    if (file_ == nullptr) {
        reason_ = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    // Our own buffer already gathers large chunks; a second copy in stdio's
    // buffer would only cost time.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    buffer_ = std::make_unique<char[]>(kBufferSize);
    cursor_ = buffer_.get();
    end_ = cursor_ + kBufferSize;
    return true;
}

void PatternFile::makeRoom() { writeOut(kPageSize); }

// Hands the buffer to the file in whole multiples of unit, keeping the rest
// at the front of the buffer. With unit a page, every write but the last
// starts and ends on a page boundary of the file, and the file system never
// fills one page from two writes.
void PatternFile::writeOut(std::size_t unit) {
    const std::size_t pending = static_cast<std::size_t>(cursor_ - buffer_.get());
    const std::size_t whole = pending / unit * unit;
    if (failed_) {
        cursor_ = buffer_.get();
        return;
    }
    if (whole == 0) return;
    errno = 0;
    if (std::fwrite(buffer_.get(), 1, whole, file_) != whole) {
        fail(errno);
        cursor_ = buffer_.get();
        return;
    }
    written_ += whole;
    std::memmove(buffer_.get(), buffer_.get() + whole, pending - whole);
    cursor_ = buffer_.get() + (pending - whole);
}

void PatternFile::expect(unsigned long long bytes) {
    if (failed_ || file_ == nullptr) return;
    const auto pending = static_cast<unsigned long long>(cursor_ - buffer_.get());
    setAsideSpace(file_, written_ + pending, bytes);
    spaceSetAside_ = true;
}

void PatternFile::fail(int error) {
    if (failed_) return;
    failed_ = true;
    reason_ = std::strerror(error != 0 ? error : EIO);
}

bool PatternFile::finish() {
    writeOut(1);
    errno = 0;
    if (std::fflush(file_) != 0) fail(errno);
    errno = 0;
    if (!failed_ && spaceSetAside_ && !cutToLength(file_, written_)) fail(errno);
    errno = 0;
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) fail(errno);
    if (failed_) std::remove(name_.c_str());
    return !failed_;
}

void PatternFile::abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    std::remove(name_.c_str());
}
