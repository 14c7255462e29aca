#pragma once
// A run of a pattern file's text cut into consecutive chunks whose lengths are
// known before they are made, so that each chunk can be formatted apart and
// written at its own place in the file: the lines of a range of patterns, the
// statements of a range of blocks.

#include <cstddef>

#include "files/text_sink.hpp"

class ChunkedSection {
public:
    virtual int chunkCount() const = 0;

    // The bytes chunk i takes, when its values are as long as announced.
    virtual std::size_t chunkBytes(int i) const = 0;

    // Writes chunk i into sink. Called for the chunks in any order, at the
    // same time from several threads: it changes nothing that another
    // chunk's formatting reads.
    virtual void format(TextSink& sink, int i) const = 0;

protected:
    ~ChunkedSection() = default;
};
