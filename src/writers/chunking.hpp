#pragma once
// How the writers cut their text into chunks of about 2 MiB whose lengths are
// known beforehand: runs of patterns for the SNNS lines, whose every line has
// one length, and runs of blocks for the MATLAB statements, whose every block
// has a length fixed by its number and its patterns. A set of less than one
// chunk is written by the plain writers: the fast paths' tables and threads
// do not pay for it.

#include <cstddef>
#include <functional>

#include "files/parallel_section.hpp"
#include "files/pattern_file.hpp"
#include "writers/matlab_layout.hpp"

// Patterns [begin, end) of n, each line lineBytes long, in chunks.
class PatternRanges : public ChunkedSection {
public:
    using Format = std::function<void(TextSink& sink, int begin, int end)>;

    // REQUIRES: format can be called from several threads at once.
    PatternRanges(int patterns, std::size_t lineBytes, Format format);

    // The patterns of one chunk, for lines of lineBytes.
    static int patternsPerChunk(std::size_t lineBytes);

    // All the patterns in one run, from the first.
    void formatAll(TextSink& sink) const { format_(sink, 0, patterns_); }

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

    // The blocks of one chunk whose first block takes firstBlockBytes.
    static int blocksPerChunk(std::size_t firstBlockBytes);

    // All the blocks in one run, from the first.
    void formatAll(TextSink& sink) const { format_(sink, 0, blocks_); }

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

// The patterns one chunk of MATLAB input blocks holds.
int matlabChunkPatterns();

// A section in chunks where a chunk can start at any pattern at no cost (a
// grid whose X values are tabled, test points the program's generator
// draws); else in one run from the first pattern, so that no chunk walks the
// grid's X from the first column or calls rand() for the points before it.
// REQUIRES: Ranges is PatternRanges or BlockRanges.
template <class Ranges>
void writeSectionOrOneRun(PatternFile& file, bool anyStart, const Ranges& ranges) {
    if (anyStart) {
        file.writeSection(ranges);
    } else {
        ranges.formatAll(file);
    }
}
