// Computes the chunks' extents and lengths from the lengths of the lines and
// the blocks.
#include "writers/fast/chunking.hpp"

#include <algorithm>

#include "pattern_format/csv_format.hpp"

namespace {
// About the size of the pattern file's buffer: large enough that a chunk
// costs little beside its text, small enough that its buffer stays in cache.
constexpr std::size_t kChunkBytes = std::size_t{1} << 21;
// Whole blocks of points, as the point lines take them.
constexpr int kPatternStep = 64;
}  // namespace

// REQUIRES: lineBytes is not 0, as patternsPerChunk divides by it.
PatternRanges::PatternRanges(int patterns, std::size_t lineBytes, Format format)
    : patterns_(patterns),
      lineBytes_(lineBytes),
      chunkPatterns_(patternsPerChunk(lineBytes)),
      format_(std::move(format)) {}

// Rounds down to whole steps of 64 patterns, with one step as the least. Lines of 100 bytes give
// 2097152 / 100 = 20971, hence 327 * 64 = 20928 patterns; lines of 40000 bytes give 52, raised to
// 64, so such a chunk exceeds kChunkBytes.
int PatternRanges::patternsPerChunk(std::size_t lineBytes) {
    const auto perChunk = static_cast<int>(std::min<std::size_t>(kChunkBytes / lineBytes, 1 << 30));
    return std::max(kPatternStep, perChunk / kPatternStep * kPatternStep);
}

// Rounds up by the remainder, since adding chunkPatterns_ - 1 first could overflow an int. 50000
// patterns in chunks of 20928 make 3 chunks, the last of 8144.
int PatternRanges::chunkCount() const { return patterns_ / chunkPatterns_ + (patterns_ % chunkPatterns_ != 0 ? 1 : 0); }

std::size_t PatternRanges::chunkBytes(int i) const {
    const int begin = i * chunkPatterns_;
    // Compares what is left instead of begin + chunkPatterns_, which could pass the largest int in
    // the last chunk.
    const int end = patterns_ - begin > chunkPatterns_ ? begin + chunkPatterns_ : patterns_;
    return static_cast<std::size_t>(end - begin) * lineBytes_;
}

// Must cover the same patterns as chunkBytes(i), whose length is known before the text exists.
void PatternRanges::format(TextSink& sink, int i) const {
    const int begin = i * chunkPatterns_;
    format_(sink, begin, patterns_ - begin > chunkPatterns_ ? begin + chunkPatterns_ : patterns_);
}

BlockRanges::BlockRanges(int n, BlockBytes blockBytes, Format format)
    : n_(n), blocks_(matlab::blockCount(n)), blockBytes_(std::move(blockBytes)), format_(std::move(format)) {
    // Set in the body because it calls blockBytes_, which must be in place first; the parameter
    // has been moved from. With no blocks, 1 stands in for the length and avoids a division by
    // zero.
    chunkBlocks_ = blocksPerChunk(blocks_ > 0 ? blockBytes_(matlab::blockAt(0, n)) : 1);
}

// A block longer than kChunkBytes still gets a chunk of its own. A first block of 300000 bytes
// gives 6 blocks per chunk.
int BlockRanges::blocksPerChunk(std::size_t firstBlockBytes) {
    return static_cast<int>(std::max<std::size_t>(1, kChunkBytes / firstBlockBytes));
}

int BlockRanges::chunkCount() const { return blocks_ / chunkBlocks_ + (blocks_ % chunkBlocks_ != 0 ? 1 : 0); }

// Adds up the blocks one by one, as their lengths differ: the first block's length only decides
// how many go in a chunk.
std::size_t BlockRanges::chunkBytes(int i) const {
    const int first = i * chunkBlocks_;
    const int end = std::min(blocks_, first + chunkBlocks_);
    std::size_t bytes = 0;
    for (int block = first; block < end; ++block) bytes += blockBytes_(matlab::blockAt(block, n_));
    return bytes;
}

void BlockRanges::format(TextSink& sink, int i) const {
    const int first = i * chunkBlocks_;
    format_(sink, first, std::min(blocks_, first + chunkBlocks_));
}

GroupRanges::GroupRanges(int n, char letter, matlab::FirstGroup firstGroup, std::string_view matrix,
                         std::string_view matrixEnd, std::string_view after)
    : n_(n),
      letter_(letter),
      firstGroup_(firstGroup),
      matrix_(matrix),
      matrixEnd_(matrixEnd),
      after_(after),
      groups_(matlab_format::groupCount(matlab::blockCount(n))) {
    // Chunks sized by the last whole group, whose names are the longest (the
    // last group may hold fewer blocks).
    std::size_t longest = 1;
    // Measures the last two groups, or the only one. With no groups the loop doesn't run, and the
    // initial 1 keeps the division below valid.
    for (int group = std::max(0, groups_ - 2); group < groups_; ++group) {
        longest = std::max(longest, matlab::groupStatementsBytes(n, firstGroup, group, group + 1));
    }
    chunkGroups_ = static_cast<int>(std::max<std::size_t>(1, kChunkBytes / longest));
    statementChunks_ = groups_ / chunkGroups_ + (groups_ % chunkGroups_ != 0 ? 1 : 0);
}

void GroupRanges::formatAll(TextSink& sink) const {
    matlab::writeGroups(sink, n_, letter_, firstGroup_, matrix_, matrixEnd_);
    sink.write(after_);
}

// One past the last group of chunk i: 10 groups in chunks of 4 give 4, 8 and 10.
int GroupRanges::end(int i) const { return std::min(groups_, (i + 1) * chunkGroups_); }

std::size_t GroupRanges::chunkBytes(int i) const {
    // The index after the last chunk of groups stands for the matrix statement and the text after
    // it; format() makes the same choice.
    if (i == statementChunks_) return matlab::matrixStatementBytes(n_, matrix_, matrixEnd_) + after_.size();
    return matlab::groupStatementsBytes(n_, firstGroup_, i * chunkGroups_, end(i));
}

void GroupRanges::format(TextSink& sink, int i) const {
    if (i == statementChunks_) {
        matlab::writeMatrixStatement(sink, n_, letter_, matrix_, matrixEnd_);
        sink.write(after_);
        return;
    }
    matlab::writeGroupStatements(sink, n_, letter_, firstGroup_, i * chunkGroups_, end(i));
}

int SectionSequence::chunkCount() const {
    int count = 0;
    for (const ChunkedSection* part : parts_) count += part->chunkCount();
    return count;
}

// Finds the part that holds chunk i of the whole sequence and turns i into the index within that
// part. With parts of 3, 1 and 2 chunks, i = 4 becomes 1, then 0, and names the first chunk of the
// third part. Parts without chunks are passed over.
const ChunkedSection& SectionSequence::partOf(int& i) const {
    for (const ChunkedSection* part : parts_) {
        if (i < part->chunkCount()) return *part;
        i -= part->chunkCount();
    }
    return *parts_[3];  // not reached: i is within chunkCount()
}

std::size_t SectionSequence::chunkBytes(int i) const {
    // A statement of its own, since it changes i: the next line needs the index within the part.
    const ChunkedSection& part = partOf(i);
    return part.chunkBytes(i);
}

void SectionSequence::format(TextSink& sink, int i) const {
    const ChunkedSection& part = partOf(i);
    part.format(sink, i);
}

int tableChunkPatterns(int polygons) { return PatternRanges::patternsPerChunk(csv_format::lineBytes(polygons)); }

int matlabChunkPatterns() {
    // A script of exactly kBlockPatterns patterns, so its first block is a full one; the blocks
    // per chunk are then turned back into patterns.
    const matlab::Block full = matlab::blockAt(0, matlab::kBlockPatterns);
    return BlockRanges::blocksPerChunk(matlab::inputBlockBytes(full)) * matlab::kBlockPatterns;
}
