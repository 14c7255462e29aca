#pragma once
// Cuts the fast writers' text into chunks of about 2 MiB whose lengths are
// known beforehand, runs of SNNS patterns or of MATLAB blocks.

#include <cstddef>
#include <functional>
#include <string_view>

#include "files/output_file.hpp"
#include "files/parallel_section.hpp"
#include "sets/point_sets.hpp"
#include "writers/fast/fast_matlab_layout.hpp"

// An SNNS run's every line has one length; a MATLAB block has a length fixed
// by its number and its patterns. A set of less than one chunk is written by
// the plain writers, since the fast paths' tables and threads do not pay for
// it.

// Cuts patterns [begin, end) of n, each line lineBytes long, in chunks.
class PatternRanges : public ChunkedSection {
public:
    using Format = std::function<void(TextSink& sink, int begin, int end)>;

    // REQUIRES: format can be called from several threads at once.
    PatternRanges(int patterns, std::size_t lineBytes, Format format);

    // Returns the patterns of one chunk, for lines of lineBytes.
    static int patternsPerChunk(std::size_t lineBytes);

    // Formats all the patterns in one run, from the first.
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

// Cuts blocks [first, end) of a MATLAB script of n patterns, in chunks.
class BlockRanges : public ChunkedSection {
public:
    using BlockBytes = std::function<std::size_t(const matlab::Block& block)>;
    using Format = std::function<void(TextSink& sink, int first, int end)>;

    // REQUIRES: format can be called from several threads at once.
    BlockRanges(int n, BlockBytes blockBytes, Format format);

    // Returns the blocks of one chunk whose first block takes firstBlockBytes.
    static int blocksPerChunk(std::size_t firstBlockBytes);

    // Formats all the blocks in one run, from the first.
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

// Cuts the group statements of a MATLAB script of n patterns into chunks, then
// the matrix statement that joins them followed by the text after it, in a
// chunk of its own: no chunk grows with the set (the largest matrix statement
// takes about 1.5 MB).
class GroupRanges : public ChunkedSection {
public:
    // REQUIRES: the texts outlive the object.
    GroupRanges(int n, char letter, matlab::FirstGroup firstGroup, std::string_view matrix, std::string_view matrixEnd,
                std::string_view after = {});

    // Formats all the statements in one run.
    void formatAll(TextSink& sink) const;

    int chunkCount() const override { return statementChunks_ + 1; }
    std::size_t chunkBytes(int i) const override;
    void format(TextSink& sink, int i) const override;

private:
    int end(int i) const;

    int n_;
    char letter_;
    matlab::FirstGroup firstGroup_;
    std::string_view matrix_;
    std::string_view matrixEnd_;
    std::string_view after_;
    int groups_;
    int chunkGroups_;
    int statementChunks_;
};

// Joins consecutive sections of a file into one: its chunks are the first
// part's, then the second's, and so on, so that the threads go on from one part
// to the next without a pause between them.
class SectionSequence : public ChunkedSection {
public:
    // REQUIRES: each part's lengths are known; the parts outlive the object.
    SectionSequence(const ChunkedSection& first, const ChunkedSection& second, const ChunkedSection& third,
                    const ChunkedSection& fourth)
        : parts_{&first, &second, &third, &fourth} {}

    int chunkCount() const override;
    std::size_t chunkBytes(int i) const override;
    void format(TextSink& sink, int i) const override;

private:
    // Returns the part chunk i belongs to, and makes i its index there.
    const ChunkedSection& partOf(int& i) const;

    const ChunkedSection* parts_[4];
};

// Returns the patterns one chunk of MATLAB input blocks holds.
int matlabChunkPatterns();

// Returns the patterns one chunk of CSV lines of `polygons` holds: the fewest
// for which the CSV, NumPy and svmlight files take their fast writers.
int tableChunkPatterns(int polygons);

// Writes a section in chunks where a chunk can start at any pattern at no
// cost (a grid whose X values are tabled, test points the program's generator
// draws); else in one run from the first pattern, so that no chunk walks the
// grid's X from the first column or calls rand() for the points before it.
// REQUIRES: Ranges is PatternRanges or BlockRanges.
template <class Ranges>
void writeSectionOrOneRun(OutputFile& file, bool anyStart, const Ranges& ranges) {
    if (anyStart) {
        file.writeSection(ranges);
    } else {
        ranges.formatAll(file);
    }
}
