// Lays out the MATLAB script's block openings and group statements, and counts
// the bytes they take.
#include "writers/fast/fast_matlab_layout.hpp"

#include <algorithm>
#include <cstring>

#include "text/number_text.hpp"
namespace matlab {
namespace {
// Copies a short literal; kStatementRoom holds any of them.
char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

std::size_t digitsOf(int number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10) ++digits;
    return digits;
}

// Counts the digits of the numbers 1 to count, all together.
unsigned long long digitsUpTo(unsigned long long count) {
    unsigned long long total = 0;
    for (unsigned long long first = 1, digits = 1; first <= count; first *= 10, ++digits) {
        const unsigned long long last = std::min(count, first * 10 - 1);
        total += (last - first + 1) * digits;
    }
    return total;
}
}  // namespace

char* writeBlockOpening(char* out, char letter, int number) {
    *out++ = letter;
    out = writeInt(out, number);
    std::memcpy(out, matlab_format::kBlockOpening.data(), matlab_format::kBlockOpening.size());
    return out + matlab_format::kBlockOpening.size();
}

void writeGroupStatements(TextSink& file, int n, char letter, FirstGroup firstGroup, int first, int end) {
    using namespace matlab_format;
    const int blocks = blockCount(n);
    for (int group = first; group < end && !file.stopped(); ++group) {
        char* out = file.reserve(kStatementRoom);
        if (group == 0 && firstGroup == FirstGroup::AfterBreak) out = put(out, kTargetsBreak);
        *out++ = letter;
        *out++ = kGroupLetter;
        out = writeInt(out, group + 1);
        file.commit(put(out, kGroupOpening));
        const int firstBlock = group * kGroupBlocks + 1;
        const int lastBlock = std::min(firstBlock + kGroupBlocks - 1, blocks);
        for (int block = firstBlock; block <= lastBlock; ++block) {
            out = file.reserve(kStatementRoom);
            if (block != firstBlock) *out++ = kNameSeparator;
            *out++ = letter;
            file.commit(writeInt(out, block));
        }
        file.write(kGroupEnd);
    }
}

void writeMatrixStatement(TextSink& file, int n, char letter, std::string_view matrix, std::string_view matrixEnd) {
    using namespace matlab_format;
    const int groups = groupCount(blockCount(n));
    file.write(matrix);
    char* out = put(file.reserve(kStatementRoom), kGroupOpening);
    *out++ = letter;
    *out++ = kGroupLetter;
    file.commit(writeInt(out, 1));
    for (int group = 2; group <= groups && !file.stopped(); ++group) {
        out = file.reserve(kStatementRoom);
        *out++ = kNameSeparator;
        *out++ = letter;
        *out++ = kGroupLetter;
        file.commit(writeInt(out, group));
    }
    file.write(matrixEnd);
}

void writeGroups(TextSink& file, int n, char letter, FirstGroup firstGroup, std::string_view matrix,
                 std::string_view matrixEnd) {
    writeGroupStatements(file, n, letter, firstGroup, 0, matlab_format::groupCount(blockCount(n)));
    writeMatrixStatement(file, n, letter, matrix, matrixEnd);
}

std::size_t groupStatementsBytes(int n, FirstGroup firstGroup, int first, int end) {
    using namespace matlab_format;
    if (first >= end) return 0;
    const auto blocks = static_cast<unsigned long long>(blockCount(n));
    const auto groups = static_cast<unsigned long long>(end - first);
    const auto firstBlock = static_cast<unsigned long long>(first) * kGroupBlocks + 1;
    const unsigned long long lastBlock = std::min(static_cast<unsigned long long>(end) * kGroupBlocks, blocks);
    const unsigned long long names = lastBlock - firstBlock + 1;
    // "PA%d=[" and "];\n\n" per group, each block's name, "," between names in a group.
    const unsigned long long statements = 8 * groups + digitsUpTo(static_cast<unsigned long long>(end)) -
                                          digitsUpTo(static_cast<unsigned long long>(first)) + names +
                                          digitsUpTo(lastBlock) - digitsUpTo(firstBlock - 1) + (names - groups);
    const unsigned long long lineBreak = firstGroup == FirstGroup::AfterBreak && first == 0 ? kTargetsBreak.size() : 0;
    return static_cast<std::size_t>(statements + lineBreak);
}

std::size_t matrixStatementBytes(int n, std::string_view matrix, std::string_view matrixEnd) {
    using namespace matlab_format;
    const auto groups = static_cast<unsigned long long>(groupCount(blockCount(n)));
    // The matrix, "=[PA1", then ",PA%d" for every later group, and its end.
    const unsigned long long names = groups >= 2 ? 3 * (groups - 1) + digitsUpTo(groups) - 1 : 0;
    return static_cast<std::size_t>(matrix.size() + kGroupOpening.size() + 3 + names + matrixEnd.size());
}

std::size_t groupsBytes(int n, FirstGroup firstGroup, std::string_view matrix, std::string_view matrixEnd) {
    return groupStatementsBytes(n, firstGroup, 0, matlab_format::groupCount(blockCount(n))) +
           matrixStatementBytes(n, matrix, matrixEnd);
}

unsigned long long expectedBodyBytes(int n, int polygons, Variant variant) {
    using namespace matlab_format;
    const bool training = variant == Variant::Training;
    const auto patterns = static_cast<unsigned long long>(n);
    const auto blocks = static_cast<unsigned long long>(blockCount(n));
    const auto rows = static_cast<unsigned long long>(polygons);
    // Separators of 7 blanks: by the end rule from block 10 on once the set
    // reaches 1000 patterns, by the start rule from block 11 on.
    const unsigned long long endRuleLong = patterns >= 1000 ? blocks - 9 : 0;
    const unsigned long long startRuleLong = blocks >= 11 ? blocks - 10 : 0;
    // Each block's name in its opening ("P%d = [").
    const unsigned long long blockNames = blocks + digitsUpTo(blocks);

    // "P%d = [", X values, separator, Y values, "];\n\n".
    const unsigned long long inputBlocks =
        blockNames + 4 * blocks + 18 * patterns + 8 * blocks + endRuleLong + 4 * blocks;
    // "T%d = [", a row of "d " per polygon with its separator, the row of
    // no-polygon outputs, "];\n" or "];\n\n".
    const unsigned long long targetSeparators = rows * (8 * blocks + (training ? endRuleLong : startRuleLong));
    const unsigned long long targetBlocks =
        blockNames + 4 * blocks + (rows + 1) * 2 * patterns + targetSeparators + (training ? 3 : 4) * blocks;
    // The groups of each kind of block with their matrix; the training
    // variant's line end before its first target group is the target groups',
    // the test variant's before its first target block stands alone.
    const unsigned long long inputGroups =
        groupsBytes(n, FirstGroup::Plain, training ? kTrainingInputMatrix : kTestInputMatrix, kInputMatrixEnd);
    const unsigned long long targetGroups =
        groupsBytes(n, training ? FirstGroup::AfterBreak : FirstGroup::Plain,
                    training ? kTrainingTargetMatrix : kTestTargetMatrix, kTargetMatrixEnd);
    const unsigned long long testBreak = training ? 0 : kTargetsBreak.size();
    return inputBlocks + inputGroups + targetBlocks + targetGroups + testBreak;
}

std::size_t inputBlockBytes(const Block& block) {
    const auto values = static_cast<std::size_t>(block.size());
    // "P%d = [", the X values, the separator, the Y values, "];\n\n".
    return 5 + digitsOf(block.number) + 9 * values + separator(block.end).size() + 9 * values + kBlockEnd.size();
}

std::size_t targetBlockBytes(const Block& block, int polygons, Variant variant) {
    const auto digits = 2 * static_cast<std::size_t>(block.size());
    const TextCell& rowEnd = separator(variant == Variant::Training ? block.end : block.start);
    const TextCell& blockEnd = variant == Variant::Training ? kTrainingTargetBlockEnd : kBlockEnd;
    // "T%d = [", each polygon's row and its separator, the flags' row.
    return 5 + digitsOf(block.number) + static_cast<std::size_t>(polygons) * (digits + rowEnd.size()) + digits +
           blockEnd.size();
}

}  // namespace matlab
