#pragma once
// The text of one chunk of a pattern file, formatted apart from the file into
// a buffer of its own, for a chunk whose length is known before it is made:
// a writer fills it as it fills the file, and the chunk then goes to its own
// place in the file.

#include <cstddef>
#include <string_view>

#include "common/scratch.hpp"
#include "files/text_sink.hpp"

class ChunkText : public TextSink {
public:
    // Room for chunks of up to capacity bytes. False when the storage cannot
    // be had.
    bool allocate(std::size_t capacity);

    // Starts an empty chunk.
    // REQUIRES: allocated.
    void clear();

    // What was written since clear(). A chunk that outgrew the capacity holds
    // nothing useful.
    std::string_view text() const { return {buffer_.get(), static_cast<std::size_t>(cursor_ - buffer_.get())}; }
    bool overflowed() const { return overflowed_; }

private:
    // Only a chunk longer than the capacity runs out of room: it is marked,
    // and starts again at the front so that its writer can go on.
    void makeRoom() override;

    Scratch<char> buffer_;
    bool overflowed_ = false;
};
