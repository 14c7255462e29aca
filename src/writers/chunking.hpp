#pragma once
// How the writers cut their text into chunks of about 2 MiB whose lengths are
// known beforehand: runs of patterns for the SNNS lines, whose every line has
// one length, and runs of blocks for the MATLAB statements, whose every block
// has a length fixed by its number and its patterns.

#include <cstddef>
#include <functional>

#include "files/parallel_section.hpp"
#include "writers/matlab_layout.hpp"

// Patterns [begin, end) of n, each line lineBytes long, in chunks.
class PatternRanges : public ChunkedSection {
public:
    using Format = std::function<void(TextSink& sink, int begin, int end)>;

    // REQUIRES: format can be called from several threads at once.
    PatternRanges(int patterns, std::size_t lineBytes, Format format);

    int chunkCount() const override;
    std::size_t chunkBytes(int i) const override;
    void format(TextSink& sink, int i) const override;

private:
    int patterns_;
    std::size_t lineBytes_;
    int chunkPatterns_;
    Format format_;
};

// Blocks [first, end) of a MATLAB script of n patterns, in chunks.
class BlockRanges : public ChunkedSection {
public:
    using BlockBytes = std::function<std::size_t(const matlab::Block& block)>;
    using Format = std::function<void(TextSink& sink, int first, int end)>;

    // REQUIRES: format can be called from several threads at once.
    BlockRanges(int n, BlockBytes blockBytes, Format format);

    int chunkCount() const override;
    std::size_t chunkBytes(int i) const override;
    void format(TextSink& sink, int i) const override;

private:
    int n_;
    int blocks_;
    int chunkBlocks_;
    BlockBytes blockBytes_;
    Format format_;
};
