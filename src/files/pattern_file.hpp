#pragma once
// The one way a pattern file reaches the disk: created with mode "w", written
// through one large buffer, every write and the close checked. A file that is
// not finished cleanly is removed, so no half-written set is ever left behind.

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

class PatternFile {
public:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 21;
    // Room that reserve() can always grant at once.
    static constexpr std::size_t kMaxReserve = std::size_t{1} << 16;

    explicit PatternFile(std::string name);
    PatternFile(const PatternFile&) = delete;
    PatternFile& operator=(const PatternFile&) = delete;
    ~PatternFile();  // an unfinished file is removed

    // False when the file cannot be created; reason() tells why.
    bool create();

    // At least `bytes` (at most kMaxReserve) of writable room in the buffer;
    // hand the end of what was written to commit().
    char* reserve(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - cursor_) < bytes) drain();
        return cursor_;
    }
    void commit(char* end) { cursor_ = end; }

    void write(std::string_view text);

    // The writer's count of the bytes still to come. The file's space is set
    // aside for them at once, which costs the file system less than taking it
    // block by block as the writes arrive; a count that proves wrong loses
    // only that gain, as the file is cut to what was written.
    void expect(unsigned long long bytes);

    // printf-style, for the program's own header formats.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Flushes and closes; on any failure so far the file is removed. True when
    // the file is complete on disk.
    bool finish();

    // Closes and removes an incomplete file.
    void abandon();

    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }

private:
    // A drained buffer keeps less than a page, and reserve() still has its room.
    static constexpr std::size_t kPageSize = 4096;
    static_assert(kMaxReserve <= kBufferSize - kPageSize);
    void drain();
    void writeOut(std::size_t unit);
    void fail(int error);

    std::string name_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    bool failed_ = false;
    unsigned long long written_ = 0;  // bytes handed to the file so far
    bool spaceSetAside_ = false;
    std::string reason_;
};
