#include "patterns/matlab_writer.hpp"

#include <algorithm>

#include "common/allocation.hpp"
#include "patterns/edge_lines.hpp"
#include "patterns/fixed_format.hpp"
#include "patterns/pattern_file.hpp"
#include "patterns/pattern_text.hpp"

namespace {

constexpr int kBlockPatterns = 100;
constexpr int kGroupBlocks = 200;

// The separator after the X row of an input block and after each polygon row
// of a target block: 7 blanks once the pattern count reaches 1000.
const char* separator(int patternCount) { return patternCount >= 1000 ? ";\n       " : ";\n      "; }

struct Block {
    int number;  // from 1
    int start;   // first pattern
    int end;     // one past the last pattern
};

template <class Visit>
void forEachBlock(int n, Visit visit) {
    for (int start = 0, number = 1; start < n; start += kBlockPatterns, ++number) {
        visit(Block{number, start, std::min(start + kBlockPatterns, n)});
    }
}

int blockCount(int n) { return (n + kBlockPatterns - 1) / kBlockPatterns; }

void writeHeader(PatternFile& file, int n, int polygons) {
    file.write("% Matlab pattern definition file V5.2\n");
    file.write("% generated at ");
    file.write(dateText());
    file.write("% \n% \n");
    file.printf("%% No. of patterns : %d\n", n);
    file.write("% No. of input units : 2\n");
    file.printf("%% No. of output units : %d\n\n", polygons + 1);
}

void writeValue(PatternFile& file, double value) {
    char* out = file.reserve(kMaxFixedLength + 1);
    out = writeFixed6(out, value);
    *out++ = ' ';
    file.commit(out);
}

void writeDigit(PatternFile& file, bool one) {
    char* out = file.reserve(2);
    *out++ = one ? '1' : '0';
    *out++ = ' ';
    file.commit(out);
}

template <class Cursor>
void writeInputBlocks(PatternFile& file, Cursor cursor, int n, unsigned char* flags) {
    forEachBlock(n, [&](const Block& block) {
        file.printf("P%d = [", block.number);
        const Cursor blockStart = cursor;
        for (int i = block.start; i < block.end; ++i, cursor.advance()) {
            writeValue(file, cursor.x());
            flags[i] = 1;
        }
        file.write(separator(block.end));
        cursor = blockStart;
        for (int i = block.start; i < block.end; ++i, cursor.advance()) writeValue(file, cursor.y());
        file.write("];\n\n");
    });
}

// The group statements and the matrix statement that joins them. letter is
// "P" or "T"; the first group's header may carry a leading newline.
void writeGroups(PatternFile& file, int n, const char* letter, const char* firstGroupHeader, const char* matrix,
                 const char* matrixEnd) {
    const int blocks = blockCount(n);
    int groups = 0;
    for (int first = 1; first <= blocks; first += kGroupBlocks) {
        ++groups;
        file.printf(groups == 1 ? firstGroupHeader : "%sA%d=[", letter, groups);
        const int last = std::min(first + kGroupBlocks - 1, blocks);
        for (int block = first; block <= last; ++block) file.printf(block == first ? "%s%d" : ",%s%d", letter, block);
        file.write("];\n\n");
    }
    file.printf("%s=[%sA1", matrix, letter);
    for (int group = 2; group <= groups; ++group) file.printf(",%sA%d", letter, group);
    file.write(matrixEnd);
}

void writeFlagRow(PatternFile& file, const Block& block, const unsigned char* flags) {
    for (int i = block.start; i < block.end; ++i) writeDigit(file, flags[i] != 0);
}

WriteOutcome failedOrWritten(PatternFile& file) {
    if (!file.finish()) return {WriteOutcome::Kind::WriteFailed, file.name(), file.reason()};
    return {WriteOutcome::Kind::Written, file.name(), {}};
}

}  // namespace

WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const GridPoints& points, unsigned char* flags) {
    PatternFile file(baseName + ".m");
    if (!file.create()) return {WriteOutcome::Kind::NotCreated, file.name(), file.reason()};
    writeHeader(file, n, polygons);
    writeInputBlocks(file, cursorOf(points), n, flags);
    writeGroups(file, n, "P", "%sA%d=[", "P", "];\n\n");

    const auto count = static_cast<std::size_t>(n);
    auto table = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(polygons) * count);
    if (!table) {
        file.abandon();
        return {WriteOutcome::Kind::OutOfMemory, file.name(), {}};
    }
    unsigned char* row = table.get();
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, row += count) {
        GridCursor cursor = cursorOf(points);
        for (std::size_t i = 0; i < count; ++i, cursor.advance()) {
            row[i] = static_cast<unsigned char>(InternoPol(polygon, cursor.x(), cursor.y()));
            if (row[i] != 0) flags[i] = 0;
        }
    }

    forEachBlock(n, [&](const Block& block) {
        file.printf("T%d = [", block.number);
        for (int p = 0; p < polygons; ++p) {
            const unsigned char* memberships = table.get() + static_cast<std::size_t>(p) * count;
            for (int i = block.start; i < block.end; ++i) writeDigit(file, memberships[i] != 0);
            file.write(separator(block.end));
        }
        writeFlagRow(file, block, flags);
        file.write("];\n");
    });
    writeGroups(file, n, "T", "\n%sA%d=[", "T", "];");
    return failedOrWritten(file);
}

WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const DrawnPoints& points, unsigned char* flags) {
    PatternFile file(baseName + ".m");
    if (!file.create()) return {WriteOutcome::Kind::NotCreated, file.name(), file.reason()};
    writeHeader(file, n, polygons);
    writeInputBlocks(file, cursorOf(points), n, flags);
    writeGroups(file, n, "P", "%sA%d=[", "tst.P", "];\n\n");

    file.write("\n");
    forEachBlock(n, [&](const Block& block) {
        file.printf("T%d = [", block.number);
        for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next) {
            for (int i = block.start; i < block.end; ++i) {
                const bool inside = InternoPol(polygon, points.x[i], points.y[i]) != 0;
                if (inside) flags[i] = 0;
                writeDigit(file, inside);
            }
            file.write(separator(block.start));
        }
        writeFlagRow(file, block, flags);
        file.write("];\n\n");
    });
    writeGroups(file, n, "T", "%sA%d=[", "tst.T", "];");
    return failedOrWritten(file);
}
