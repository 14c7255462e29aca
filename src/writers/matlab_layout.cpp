// The MATLAB script's header, block openings and group statements.
#include "writers/matlab_layout.hpp"

#include <algorithm>
#include <cstring>

#include "text/date_text.hpp"

namespace matlab {
namespace {
std::size_t digitsOf(int number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10) ++digits;
    return digits;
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

unsigned long long expectedBodyBytes(int n, int polygons) {
    const auto blocks = static_cast<unsigned long long>(blockCount(n));
    unsigned long long digits = 1;
    for (unsigned long long b = blocks; b >= 10; b /= 10) ++digits;
    const unsigned long long rows = 2 + static_cast<unsigned long long>(polygons) + 1;
    const unsigned long long perPattern = 2 * 9 + 2 * (rows - 2);
    // Openings "P%d = [" and "T%d = [", row ends, group entries ",P%d".
    const unsigned long long perBlock = 2 * (digits + 4) + rows * 9 + 2 * (digits + 2);
    return static_cast<unsigned long long>(n) * perPattern + blocks * perBlock;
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
