#pragma once
// Takes a writer's text: the writer reserves room in a window of buffer,
// writes there, and commits what it wrote. A pattern file hands its buffer to
// the disk when the room runs out; a chunk of a file formatted apart keeps its
// text for its own place in the file.

#include <cstddef>
#include <string_view>

class TextSink {
public:
    // reserve() can always grant this much room at once.
    static constexpr std::size_t kMaxReserve = std::size_t{1} << 16;

    // Returns at least `bytes` of writable room; the writer hands the end of
    // what it wrote to commit().
    // REQUIRES: bytes <= kMaxReserve.
    char* reserve(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - cursor_) < bytes) makeRoom();
        return cursor_;
    }
    void commit(char* end) { cursor_ = end; }

    void write(std::string_view text);

    // Returns true once nothing more written here can reach its file (a write
    // of it failed): the writers look once per block of patterns and format no
    // more, so that a failure shows at once, not after the whole set.
    bool stopped() const { return stopped_; }

    // Writes printf-style, for the program's own header formats.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

protected:
    TextSink() = default;
    ~TextSink() = default;
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;

    // Leaves at least kMaxReserve bytes of room at cursor_.
    virtual void makeRoom() = 0;

    char* cursor_ = nullptr;
    char* end_ = nullptr;
    bool stopped_ = false;
};
