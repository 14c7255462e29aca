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

#include "files/text_sink.hpp"

class PatternFile : public TextSink {
public:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 21;

    explicit PatternFile(std::string name);
    PatternFile(const PatternFile&) = delete;
    PatternFile& operator=(const PatternFile&) = delete;
    ~PatternFile();  // an unfinished file is removed

    // False when the file cannot be created; reason() tells why.
    bool create();

    // The writer's count of the bytes still to come. The file's space is set
    // aside for them at once, which costs the file system less than taking it
    // block by block as the writes arrive; a count that proves wrong loses
    // only that gain, as the file is cut to what was written.
    void expect(unsigned long long bytes);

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
    void makeRoom() override;
    void writeOut(std::size_t unit);
    void fail(int error);

    std::string name_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    bool failed_ = false;
    unsigned long long written_ = 0;  // bytes handed to the file so far
    bool spaceSetAside_ = false;
    std::string reason_;
};
