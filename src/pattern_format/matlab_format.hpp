#pragma once
// States each literal of the MATLAB pattern script (V5.2) once, as this
// program writes and reads it, for the writers and the reader.
//
//   % Matlab pattern definition file V5.2\n
//   % generated at DATE% \n% \n       DATE: ctime's text with its own \n
//   % No. of patterns : N\n           the SNNS file's count lines, each
//   % No. of input units : 2\n        after the comment mark "% "
//   % No. of output units : U\n\n
//   P1 = [x x ... x ;\n      y y ... y ];\n\n     input blocks P1 .. PG
//   PA1=[P1,P2,...,P200];\n\n                     input groups PA1 .. PAQ
//   P=[PA1,PA2,...];\n\n                          tst.P in the test variant
//   (test variant: one more "\n")
//   T1 = [d d ... d ;\n      ...  d d ... d ];\n   target blocks T1 .. TG, one
//                                  row per polygon, then the no-polygon row;
//                                  "];\n\n" ends a block in the test variant
//   (training variant: "\n" before TA1)
//   TA1=[T1,...];\n\n                             target groups TA1 .. TAQ
//   T=[TA1,TA2,...];                              tst.T in the test variant
//
// Every value is "%lf " (six decimals, then a blank), every digit "%d ".
// Block k holds patterns 100(k-1) .. min(100k, N)-1; group g names blocks
// 200(g-1)+1 .. min(200g, G). A row of values ends in ";\n" and 6 blanks, or 7
// once the pattern count that rules the row reaches 1000: by the end rule
// (one past the block's last pattern) in the input blocks and in the
// training variant's target blocks, by the start rule (the block's first
// pattern) in the test variant's target blocks. The file's last two bytes are
// "];", with no line end.

#include <string_view>

#include "pattern_format/snns_format.hpp"

namespace matlab_format {

inline constexpr std::string_view kExtension = ".m";

// The header. The count lines are the SNNS file's (snns_format's labels and
// kInputUnitsLine), each after kCommentMark.
inline constexpr std::string_view kFirstLine = "% Matlab pattern definition file V5.2\n";
inline constexpr std::string_view kCommentMark = "% ";
inline constexpr std::string_view kGeneratedAt = "% generated at ";
inline constexpr std::string_view kAfterDate = "% \n% \n";  // the date text brings its own line end
using snns_format::kInputUnitsLine;
using snns_format::kOutputUnitsLabel;
using snns_format::kPatternsLabel;
inline constexpr std::string_view kHeaderEnd = "\n\n";

// Every value and every digit is followed by one blank.
inline constexpr char kBlank = ' ';
inline constexpr std::string_view kValueEnd{&kBlank, 1};

// Blocks and groups.
inline constexpr int kBlockPatterns = 100;
inline constexpr int kGroupBlocks = 200;

struct Block {
    int number;  // from 1
    int start;   // first pattern
    int end;     // one past the last pattern
    int size() const { return end - start; }
};

inline int blockCount(int n) { return n / kBlockPatterns + (n % kBlockPatterns != 0 ? 1 : 0); }

// Returns block index (from 0) of n patterns. n may reach INT_MAX: the block
// ends are taken so that nothing overflows.
inline Block blockAt(int index, int n) {
    const int start = index * kBlockPatterns;
    return {index + 1, start, n - start > kBlockPatterns ? start + kBlockPatterns : n};
}

inline int groupCount(int blocks) { return blocks / kGroupBlocks + (blocks % kGroupBlocks != 0 ? 1 : 0); }

// The separator that ends a row of values when another row follows: 6
// blanks, or 7 from a pattern count of 1000 on.
inline constexpr std::string_view kShortSeparator = ";\n      ";
inline constexpr std::string_view kLongSeparator = ";\n       ";
inline constexpr int kLongSeparatorFrom = 1000;
constexpr bool longSeparator(int patternCount) { return patternCount >= kLongSeparatorFrom; }
constexpr std::string_view separator(int patternCount) {
    return longSeparator(patternCount) ? kLongSeparator : kShortSeparator;
}
// Return the pattern count that rules a block's separators: its end for the
// input blocks and the training targets, its start for the test targets.
inline int endRule(const Block& block) { return block.end; }
inline int startRule(const Block& block) { return block.start; }

// A block statement: its letter and number, kBlockOpening, its rows, then
// kBlockEnd (kTrainingTargetBlockEnd for the training variant's targets).
inline constexpr char kInputLetter = 'P';
inline constexpr char kTargetLetter = 'T';
inline constexpr std::string_view kBlockOpening = " = [";
inline constexpr std::string_view kBlockEnd = "];\n\n";
inline constexpr std::string_view kTrainingTargetBlockEnd = "];\n";

// A group statement: the letter, kGroupLetter and the group's number,
// kGroupOpening, its blocks' names joined by kNameSeparator, kGroupEnd.
inline constexpr char kGroupLetter = 'A';
inline constexpr std::string_view kGroupOpening = "=[";
inline constexpr char kNameSeparator = ',';
inline constexpr std::string_view kGroupEnd = "];\n\n";

// The matrix statements: the name, kGroupOpening, the groups' names joined
// by kNameSeparator, then the end.
inline constexpr std::string_view kTrainingInputMatrix = "P";
inline constexpr std::string_view kTrainingTargetMatrix = "T";
inline constexpr std::string_view kTestInputMatrix = "tst.P";
inline constexpr std::string_view kTestTargetMatrix = "tst.T";
inline constexpr std::string_view kInputMatrixEnd = "];\n\n";
inline constexpr std::string_view kTargetMatrixEnd = "];";  // the file's last two bytes

// The line end the test variant writes before its first target block, and
// the training variant before its first target group.
inline constexpr std::string_view kTargetsBreak = "\n";

}  // namespace matlab_format
