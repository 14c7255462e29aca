#pragma once
// The pattern file's buffer: 2 MiB of working storage, or, when memory has
// run out, a smaller one kept in the program's image, which needs none.

#include <cstddef>

class WriteBuffer {
public:
    static constexpr std::size_t kLargeSize = std::size_t{1} << 21;
    static constexpr std::size_t kSmallSize = (std::size_t{1} << 16) + 4096;

    WriteBuffer() = default;
    WriteBuffer(const WriteBuffer&) = delete;
    WriteBuffer& operator=(const WriteBuffer&) = delete;
    ~WriteBuffer() { release(); }

    // False only when neither buffer can be had: the small one is in use by
    // another file as well.
    bool acquire() noexcept;
    void release() noexcept;

    char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    bool small_ = false;
};
