#pragma once
// Declares the layout the fast MATLAB writers share: the blocks and groups, the
// texts that close rows and blocks, the group statements and their bytes.

#include <cstddef>
#include <string_view>

#include "files/text_sink.hpp"
#include "pattern_format/matlab_format.hpp"
#include "text/axis_texts.hpp"
#include "text/number_text.hpp"

// The closing texts are held as text cells.

namespace matlab {

using matlab_format::Block;
using matlab_format::blockAt;
using matlab_format::blockCount;
using matlab_format::kBlockPatterns;
using matlab_format::kGroupBlocks;

// Calls visit with blocks first .. end - 1 of n patterns, in order, until
// the sink they go to has stopped.
template <class Visit>
void forEachBlock(const TextSink& sink, int n, int first, int end, Visit visit) {
    for (int index = first; index < end && !sink.stopped(); ++index) visit(blockAt(index, n));
}

// The texts that close the rows of a block, copied with one fixed-size store
// each: a block closes eight rows.
inline constexpr TextCell kShortSeparator = TextCell::of(matlab_format::kShortSeparator);
inline constexpr TextCell kLongSeparator = TextCell::of(matlab_format::kLongSeparator);
inline constexpr TextCell kBlockEnd = TextCell::of(matlab_format::kBlockEnd);
inline constexpr TextCell kTrainingTargetBlockEnd = TextCell::of(matlab_format::kTrainingTargetBlockEnd);

// Returns the separator after the X row of an input block and after each
// polygon row of a target block, for the pattern count its rule takes.
inline const TextCell& separator(int patternCount) {
    return matlab_format::longSeparator(patternCount) ? kLongSeparator : kShortSeparator;
}

// Room for a block statement's opening "T%d = [" or a closing text.
inline constexpr std::size_t kStatementRoom = 32;
// Room for one row of values of a block, its closing text included.
inline constexpr std::size_t kValueRowRoom = kBlockPatterns * (kMaxFixedLength + 1) + kStatementRoom;
// Room for one row of digits of a block, its closing text included.
inline constexpr std::size_t kDigitRowRoom = 2 * kBlockPatterns + kStatementRoom;

// Writes "P%d = [" or "T%d = [" and returns the end. REQUIRES: kStatementRoom
// bytes of room at out.
char* writeBlockOpening(char* out, char letter, int number);

// Writes the group statements and the matrix statement that joins them, and
// counts their bytes. letter is the blocks' letter; the first group's header
// may follow a line break.
enum class FirstGroup { Plain, AfterBreak };
void writeGroups(TextSink& file, int n, char letter, FirstGroup firstGroup, std::string_view matrix,
                 std::string_view matrixEnd);
// Returns the bytes writeGroups writes for n patterns.
std::size_t groupsBytes(int n, FirstGroup firstGroup, std::string_view matrix, std::string_view matrixEnd);

// writeGroupStatements writes the statements of groups first .. end - 1
// (counted from 0) of n patterns, writeGroups in pieces, and
// groupStatementsBytes counts the bytes they take.
// REQUIRES: 0 <= first <= end <= matlab_format::groupCount(blockCount(n)).
void writeGroupStatements(TextSink& file, int n, char letter, FirstGroup firstGroup, int first, int end);
std::size_t groupStatementsBytes(int n, FirstGroup firstGroup, int first, int end);
// writeMatrixStatement writes the matrix statement after the groups of n
// patterns, and matrixStatementBytes counts its bytes.
void writeMatrixStatement(TextSink& file, int n, char letter, std::string_view matrix, std::string_view matrixEnd);
std::size_t matrixStatementBytes(int n, std::string_view matrix, std::string_view matrixEnd);

// The two variants' differences in the target blocks: how a block ends and
// which patterns its separators count.
enum class Variant { Training, Test };

// Each returns the bytes of a block's statement when every value takes 8
// characters, as in the unit square.
std::size_t inputBlockBytes(const Block& block);
std::size_t targetBlockBytes(const Block& block, int polygons, Variant variant);

// Returns the bytes of the blocks, groups and matrices after the header, with
// every value 8 characters long as in the unit square: the file's space is set
// aside for them. Values are never shorter, so no more is set aside than the
// script takes.
unsigned long long expectedBodyBytes(int n, int polygons, Variant variant);

}  // namespace matlab
