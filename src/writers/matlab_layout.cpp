// The MATLAB script's header, block openings and group statements.
#include "writers/matlab_layout.hpp"

#include <algorithm>
#include <cstring>

#include "text/number_text.hpp"

namespace matlab {
namespace {
std::size_t digitsOf(int number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10) ++digits;
    return digits;
}

// The digits of the numbers 1 to count, all together.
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
    std::memcpy(out, " = [", 4);
    return out + 4;
}

void writeHeader(TextSink& file, int n, int polygons) {
    file.write("% Matlab pattern definition file V5.2\n");
    file.write("% generated at ");
    file.write(dateText());
    file.write("% \n% \n");
    file.printf("%% No. of patterns : %d\n", n);
    file.write("% No. of input units : 2\n");
    file.printf("%% No. of output units : %d\n\n", polygons + 1);
}

void writeGroups(TextSink& file, int n, char letter, FirstGroup firstGroup, const char* matrix,
                 const char* matrixEnd) {
    const int blocks = blockCount(n);
    int groups = 0;
    for (int first = 1; first <= blocks; first += kGroupBlocks) {
        ++groups;
        char* out = file.reserve(kStatementRoom);
        if (groups == 1 && firstGroup == FirstGroup::AfterNewline) *out++ = '\n';
        *out++ = letter;
        *out++ = 'A';
        out = writeInt(out, groups);
        *out++ = '=';
        *out++ = '[';
        file.commit(out);
        const int last = std::min(first + kGroupBlocks - 1, blocks);
        for (int block = first; block <= last; ++block) {
            out = file.reserve(kStatementRoom);
            if (block != first) *out++ = ',';
            *out++ = letter;
            file.commit(writeInt(out, block));
        }
        file.write("];\n\n");
    }
    file.write(matrix);
    char* out = file.reserve(kStatementRoom);
    *out++ = '=';
    *out++ = '[';
    *out++ = letter;
    *out++ = 'A';
    *out++ = '1';
    file.commit(out);
    for (int group = 2; group <= groups; ++group) {
        out = file.reserve(kStatementRoom);
        *out++ = ',';
        *out++ = letter;
        *out++ = 'A';
        file.commit(writeInt(out, group));
    }
    file.write(matrixEnd);
}

unsigned long long expectedBodyBytes(int n, int polygons, Variant variant) {
    const bool training = variant == Variant::Training;
    const auto patterns = static_cast<unsigned long long>(n);
    const auto blocks = static_cast<unsigned long long>(blockCount(n));
    const unsigned long long groups = blocks / kGroupBlocks + (blocks % kGroupBlocks != 0 ? 1 : 0);
    const auto rows = static_cast<unsigned long long>(polygons);
    // Separators of 7 blanks: by the end rule from block 10 on once the set
    // reaches 1000 patterns, by the start rule from block 11 on.
    const unsigned long long endRuleLong = patterns >= 1000 ? blocks - 9 : 0;
    const unsigned long long startRuleLong = blocks >= 11 ? blocks - 10 : 0;
    // Each block's name once in its opening ("P%d = [") and once in its group.
    const unsigned long long blockNames = blocks + digitsUpTo(blocks);
    // "PA%d=[" and "];\n\n" per group, "," between names in a group.
    const unsigned long long groupStatements = 8 * groups + digitsUpTo(groups) + blockNames + (blocks - groups);
    // "P=[PA1" or "tst.P=[PA1", then ",PA%d" for every later group.
    const unsigned long long matrixNames = groups >= 2 ? 3 * (groups - 1) + digitsUpTo(groups) - 1 : 0;
    const unsigned long long matrixOpening = training ? 6 : 10;

    // "P%d = [", X values, separator, Y values, "];\n\n".
    const unsigned long long inputBlocks =
        blockNames + 4 * blocks + 18 * patterns + 8 * blocks + endRuleLong + 4 * blocks;
    // "T%d = [", a row of "d " per polygon with its separator, the row of
    // no-polygon outputs, "];\n" or "];\n\n".
    const unsigned long long targetSeparators = rows * (8 * blocks + (training ? endRuleLong : startRuleLong));
    const unsigned long long targetBlocks =
        blockNames + 4 * blocks + (rows + 1) * 2 * patterns + targetSeparators + (training ? 3 : 4) * blocks;
    // The input matrix ends "];\n\n", the target matrix "];"; the test
    // variant writes one newline before its first target block, the training
    // variant one before its first target group.
    const unsigned long long matrices = 2 * (matrixOpening + matrixNames) + 4 + 2;
    const unsigned long long newline = training ? (groups >= 1 ? 1 : 0) : 1;
    return inputBlocks + groupStatements + targetBlocks + groupStatements + matrices + newline;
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
