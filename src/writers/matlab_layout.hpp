#pragma once
// The layout both MATLAB variants share: patterns cut into blocks of 100,
// blocks joined in groups of 200, the texts that close rows and blocks, and
// the header and group statements.

#include <cstddef>

#include "files/text_sink.hpp"
#include "text/axis_texts.hpp"
#include "text/number_text.hpp"

namespace matlab {

inline constexpr int kBlockPatterns = 100;
inline constexpr int kGroupBlocks = 200;

struct Block {
    int number;  // from 1
    int start;   // first pattern
    int end;     // one past the last pattern
    int size() const { return end - start; }
};

inline int blockCount(int n) { return n / kBlockPatterns + (n % kBlockPatterns != 0 ? 1 : 0); }

// Block index (from 0) of n patterns. n may reach INT_MAX: the block ends
// are taken so that nothing overflows.
inline Block blockAt(int index, int n) {
    const int start = index * kBlockPatterns;
    return {index + 1, start, n - start > kBlockPatterns ? start + kBlockPatterns : n};
}

// Calls visit with blocks first .. end - 1 of n patterns, in order.
template <class Visit>
void forEachBlock(int n, int first, int end, Visit visit) {
    for (int index = first; index < end; ++index) visit(blockAt(index, n));
}

// The texts that close the rows of a block, copied with one fixed-size store
// each: a block closes eight rows.
inline constexpr TextCell kShortSeparator = TextCell::of(";\n      ");
inline constexpr TextCell kLongSeparator = TextCell::of(";\n       ");
inline constexpr TextCell kBlockEnd = TextCell::of("];\n\n");
inline constexpr TextCell kTrainingTargetBlockEnd = TextCell::of("];\n");

// The separator after the X row of an input block and after each polygon row
// of a target block: 7 blanks once the pattern count reaches 1000.
inline const TextCell& separator(int patternCount) {
    return patternCount >= 1000 ? kLongSeparator : kShortSeparator;
}

// Room for a block statement's opening "T%d = [" or a closing text.
inline constexpr std::size_t kStatementRoom = 32;
// Room for one row of values of a block, its closing text included.
inline constexpr std::size_t kValueRowRoom = kBlockPatterns * (kMaxFixedLength + 1) + kStatementRoom;
// Room for one row of digits of a block, its closing text included.
inline constexpr std::size_t kDigitRowRoom = 2 * kBlockPatterns + kStatementRoom;

// "P%d = [" or "T%d = [". REQUIRES: kStatementRoom bytes of room at out.
char* writeBlockOpening(char* out, char letter, int number);

void writeHeader(TextSink& file, int n, int polygons);

// The group statements and the matrix statement that joins them. letter is
// 'P' or 'T'; the first group's header may carry a leading newline.
enum class FirstGroup { Plain, AfterNewline };
void writeGroups(TextSink& file, int n, char letter, FirstGroup firstGroup, const char* matrix,
                 const char* matrixEnd);

// The two variants' differences in the target blocks: how a block ends and
// which patterns its separators count.
enum class Variant { Training, Test };

// The bytes of a block's statement when every value takes 8 characters, as
// in the unit square.
std::size_t inputBlockBytes(const Block& block);
std::size_t targetBlockBytes(const Block& block, int polygons, Variant variant);

// The bytes of the blocks, groups and matrices after the header, with every
// value 8 characters long as in the unit square: the file's space is set
// aside for them. Values are never shorter, so no more is set aside than
// the script takes.
unsigned long long expectedBodyBytes(int n, int polygons, Variant variant);

}  // namespace matlab
