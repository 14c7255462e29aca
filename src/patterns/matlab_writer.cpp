#include "patterns/matlab_writer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/allocation.hpp"
#include "patterns/column_runs.hpp"
#include "patterns/digit_row.hpp"
#include "patterns/drawn_membership.hpp"
#include "patterns/edge_lines.hpp"
#include "patterns/file_outcome.hpp"
#include "patterns/fixed_format.hpp"
#include "patterns/grid_axis.hpp"
#include "patterns/pattern_file.hpp"
#include "patterns/pattern_text.hpp"
#include "patterns/text_cell.hpp"
#include "patterns/training_grid.hpp"

namespace {

constexpr int kBlockPatterns = 100;
constexpr int kGroupBlocks = 200;

// The texts that close the rows of a block, copied with one fixed-size store
// each: a block closes eight rows.
constexpr TextCell kShortSeparator = TextCell::of(";\n      ");
constexpr TextCell kLongSeparator = TextCell::of(";\n       ");
constexpr TextCell kBlockEnd = TextCell::of("];\n\n");
constexpr TextCell kLastBlockEnd = TextCell::of("];\n");

// The separator after the X row of an input block and after each polygon row
// of a target block: 7 blanks once the pattern count reaches 1000.
const TextCell& separator(int patternCount) { return patternCount >= 1000 ? kLongSeparator : kShortSeparator; }

struct Block {
    int number;  // from 1
    int start;   // first pattern
    int end;     // one past the last pattern
    int size() const { return end - start; }
};

// n may reach INT_MAX: the block ends are taken so that nothing overflows.
template <class Visit>
void forEachBlock(int n, Visit visit) {
    for (int start = 0, number = 1; start < n; ++number) {
        const int end = n - start > kBlockPatterns ? start + kBlockPatterns : n;
        visit(Block{number, start, end});
        start = end;
    }
}

int blockCount(int n) { return n / kBlockPatterns + (n % kBlockPatterns != 0 ? 1 : 0); }

// About the bytes of the blocks and groups, with every value 8 characters
// long as in the unit square: the file's space is set aside for them.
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

void writeHeader(PatternFile& file, int n, int polygons) {
    file.write("% Matlab pattern definition file V5.2\n");
    file.write("% generated at ");
    file.write(dateText());
    file.write("% \n% \n");
    file.printf("%% No. of patterns : %d\n", n);
    file.write("% No. of input units : 2\n");
    file.printf("%% No. of output units : %d\n\n", polygons + 1);
}

// Room for a block statement's opening "T%d = [" or closing text.
constexpr std::size_t kStatementRoom = 32;
// Room for one row of values of a block, separator included.
constexpr std::size_t kValueRowRoom = kBlockPatterns * (kMaxFixedLength + 1) + kStatementRoom;

char* writeBlockOpening(char* out, char letter, int number) {
    *out++ = letter;
    out = writeInt(out, number);
    std::memcpy(out, " = [", 4);
    return out + 4;
}

// Needs 16 bytes of room at out.
char* writeText(char* out, const TextCell& text) { return text.put(out); }

// The grid walk point by point, for grids too long to table: every value
// formatted as it is written.
void writePlainInputBlocks(PatternFile& file, GridCursor cursor, int n, unsigned char* flags) {
    forEachBlock(n, [&](const Block& block) {
        char* out = file.reserve(kValueRowRoom);
        out = writeBlockOpening(out, 'P', block.number);
        const GridCursor blockStart = cursor;
        for (int i = block.start; i < block.end; ++i, cursor.advance()) {
            out = writeFixed6(out, cursor.x());
            *out++ = ' ';
        }
        std::fill_n(flags + block.start, block.size(), 1);
        out = writeText(out, separator(block.end));
        file.commit(out);
        out = file.reserve(kValueRowRoom);
        cursor = blockStart;
        for (int i = block.start; i < block.end; ++i, cursor.advance()) {
            out = writeFixed6(out, cursor.y());
            *out++ = ' ';
        }
        file.commit(writeText(out, kBlockEnd));
    });
}

// One row of stored values; the test points' texts come from their
// six-decimal values, found with their codes.
char* writeDrawnRow(char* out, const double* values, int count, std::uint32_t* codes, bool& coded) {
    std::uint32_t millionths[kBlockPatterns];
    coded = kUnitTextWorks && unitCodes(values, count, codes, millionths);
    if (!coded) {
        for (int k = 0; k < count; ++k) {
            out = writeFixed6Unit(out, values[k]);
            *out++ = ' ';
        }
        return out;
    }
    for (int k = 0; k < count; ++k, out += 9) {
        const std::uint64_t text = unitText(millionths[k]);
        std::memcpy(out, &text, 8);
        out[8] = ' ';
    }
    return out;
}

// The input blocks of the stored points. With the cell table the points'
// memberships are found here, where their codes are at hand, and kept in
// their flag bytes (bit p: polygon p) until the target blocks turn them into
// the no-polygon flags; without it every flag starts at 1.
void writeDrawnInputBlocks(PatternFile& file, const DrawnPoints& points, int n, unsigned char* flags,
                           const DrawnMembership* membership) {
    forEachBlock(n, [&](const Block& block) {
        std::uint32_t xCodes[kBlockPatterns];
        std::uint32_t yCodes[kBlockPatterns];
        bool xCoded;
        bool yCoded;
        const double* xs = points.x + block.start;
        const double* ys = points.y + block.start;
        char* out = file.reserve(kValueRowRoom);
        out = writeBlockOpening(out, 'P', block.number);
        out = writeDrawnRow(out, xs, block.size(), xCodes, xCoded);
        file.commit(writeText(out, separator(block.end)));
        out = file.reserve(kValueRowRoom);
        out = writeDrawnRow(out, ys, block.size(), yCodes, yCoded);
        file.commit(writeText(out, kBlockEnd));
        if (membership == nullptr) {
            std::fill_n(flags + block.start, block.size(), 1);
            return;
        }
        unsigned masks[kBlockPatterns];
        if (xCoded && yCoded) {
            membership->masksOfCodes(xCodes, yCodes, xs, ys, block.size(), masks);
        } else {
            membership->masks(xs, ys, block.size(), masks);
        }
        for (int k = 0; k < block.size(); ++k) flags[block.start + k] = static_cast<unsigned char>(masks[k]);
    });
}

// The grid's input blocks with the Y texts made once and each X text once per
// column: a block is cut where it crosses from one column to the next.
void writeGridInputBlocks(PatternFile& file, int nx, const GridAxis& ys, int n, unsigned char* flags) {
    const int ny = ys.size();
    const std::size_t yLength = ys.sharedLength();
    const long double stepX = gridStep(nx);
    double x = 0.0;
    TextCell xText;
    // Grid values stay within rounding of [0, 1], so their text fits a cell;
    // any other value is formatted where it goes.
    bool xFits = fixedCell(xText, x, " ");
    int j = 0;  // Y index of the block's next pattern
    forEachBlock(n, [&](const Block& block) {
        // Both rows at once: with cells they take a tenth of this.
        char* out = file.reserve(2 * kValueRowRoom);
        out = writeBlockOpening(out, 'P', block.number);
        const int blockJ = j;
        for (int left = block.size(); left > 0;) {
            const int run = std::min(left, ny - j);
            if (xFits) {
                const std::size_t xLength = xText.size();
                for (int k = 0; k < run; ++k, out += xLength) std::memcpy(out, xText.bytes, 16);
            } else {
                for (int k = 0; k < run; ++k) {
                    out = writeFixed6(out, x);
                    *out++ = ' ';
                }
            }
            left -= run;
            j += run;
            if (j == ny) {
                j = 0;
                x = nextGridValue(x, stepX);
                xFits = fixedCell(xText, x, " ");
            }
        }
        std::fill_n(flags + block.start, block.size(), 1);
        out = writeText(out, separator(block.end));
        for (int k = blockJ, left = block.size(); left > 0;) {
            const int run = std::min(left, ny - k);
            if (yLength != 0) {
                std::memcpy(out, ys.joined() + static_cast<std::size_t>(k) * yLength, run * yLength);
                out += run * yLength;
            } else {
                for (int r = 0; r < run; ++r) out = ys.text(k + r).put(out);
            }
            left -= run;
            k = k + run == ny ? 0 : k + run;
        }
        file.commit(writeText(out, kBlockEnd));
    });
}

// The group statements and the matrix statement that joins them. letter is
// 'P' or 'T'; the first group's header may carry a leading newline.
void writeGroups(PatternFile& file, int n, char letter, bool firstGroupNewline, const char* matrix,
                 const char* matrixEnd) {
    const int blocks = blockCount(n);
    int groups = 0;
    for (int first = 1; first <= blocks; first += kGroupBlocks) {
        ++groups;
        char* out = file.reserve(kStatementRoom);
        if (groups == 1 && firstGroupNewline) *out++ = '\n';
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

// Membership table of the grid, row by row: each polygon's run of a column
// filled at once.
void fillGridTable(unsigned char* table, int nx, const GridAxis& ys, const Poligono* head, unsigned char* flags) {
    const int ny = ys.size();
    const auto count = static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny);
    unsigned char* row = table;
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, row += count) {
        const long double step = gridStep(nx);
        double x = 0.0;
        for (int i = 0; i < nx; ++i, x = nextGridValue(x, step)) {
            const ColumnRun run = columnRun(polygon, x, ys.values(), ny);
            const std::size_t first = static_cast<std::size_t>(i) * ny + run.begin;
            const auto length = static_cast<std::size_t>(run.end - run.begin);
            std::memset(row + first, 1, length);
            std::memset(flags + first, 0, length);
        }
    }
}

void fillPlainTable(unsigned char* table, GridCursor start, std::size_t count, const Poligono* head,
                    unsigned char* flags) {
    unsigned char* row = table;
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, row += count) {
        GridCursor cursor = start;
        for (std::size_t i = 0; i < count; ++i, cursor.advance()) {
            row[i] = static_cast<unsigned char>(InternoPol(polygon, cursor.x(), cursor.y()));
            if (row[i] != 0) flags[i] = 0;
        }
    }
}

// InternoPol of polygon p for count stored points, through the filter when
// there is one.
void rowMemberships(const DrawnMembership* membership, int p, const Poligono* polygon, const double* xs,
                    const double* ys, int count, unsigned char* inside) {
    for (int start = 0; start < count; start += DrawnMembership::kMaxPoints) {
        const int chunk = std::min(DrawnMembership::kMaxPoints, count - start);
        if (membership != nullptr) {
            membership->test(p, xs + start, ys + start, chunk, inside + start);
            continue;
        }
        for (int k = start; k < start + chunk; ++k) {
            inside[k] = static_cast<unsigned char>(InternoPol(polygon, xs[k], ys[k]));
        }
    }
}

}  // namespace

WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const GridPoints& points, unsigned char* flags) {
    PatternFile file(baseName + ".m");
    if (!file.create()) return notCreated(file);
    writeHeader(file, n, polygons);
    file.expect(expectedBodyBytes(n, polygons));
    GridAxis ys;
    const bool tabled = static_cast<long long>(points.nx) * points.ny == n && ys.build(points.ny, " ");
    if (tabled) {
        writeGridInputBlocks(file, points.nx, ys, n, flags);
    } else {
        writePlainInputBlocks(file, cursorOf(points), n, flags);
    }
    writeGroups(file, n, 'P', false, "P", "];\n\n");

    const auto count = static_cast<std::size_t>(n);
    auto table = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(polygons) * count);
    if (!table) {
        file.abandon();
        return {WriteOutcome::Kind::OutOfMemory, file.name(), {}};
    }
    if (tabled) {
        fillGridTable(table.get(), points.nx, ys, head, flags);
    } else {
        fillPlainTable(table.get(), cursorOf(points), count, head, flags);
    }

    forEachBlock(n, [&](const Block& block) {
        char* out = file.reserve(kStatementRoom);
        file.commit(writeBlockOpening(out, 'T', block.number));
        const TextCell& rowEnd = separator(block.end);
        for (int p = 0; p < polygons; ++p) {
            out = file.reserve(2 * kBlockPatterns + kStatementRoom);
            out = writeDigitRow(out, table.get() + static_cast<std::size_t>(p) * count + block.start, block.size());
            file.commit(writeText(out, rowEnd));
        }
        out = file.reserve(2 * kBlockPatterns + kStatementRoom);
        out = writeDigitRow(out, flags + block.start, block.size());
        file.commit(writeText(out, kLastBlockEnd));
    });
    writeGroups(file, n, 'T', true, "T", "];");
    return finishedOutcome(file);
}

WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const DrawnPoints& points, unsigned char* flags) {
    PatternFile file(baseName + ".m");
    if (!file.create()) return notCreated(file);
    writeHeader(file, n, polygons);
    file.expect(expectedBodyBytes(n, polygons));
    DrawnMembership membership;
    const bool filtered = membership.build(head, polygons);
    const bool kept = filtered && membership.tabled();
    writeDrawnInputBlocks(file, points, n, flags, kept ? &membership : nullptr);
    writeGroups(file, n, 'P', false, "tst.P", "];\n\n");

    file.write("\n");
    forEachBlock(n, [&](const Block& block) {
        char* out = file.reserve(kStatementRoom);
        file.commit(writeBlockOpening(out, 'T', block.number));
        const TextCell& rowEnd = separator(block.start);
        unsigned char* blockFlags = flags + block.start;
        if (kept) {
            // Each polygon's row straight from the kept masks' bits.
            for (int p = 0; p < polygons; ++p) {
                out = file.reserve(2 * kBlockPatterns + kStatementRoom);
                out = writeMaskBitRow(out, blockFlags, block.size(), p);
                file.commit(writeText(out, rowEnd));
            }
            for (int k = 0; k < block.size(); ++k) blockFlags[k] = static_cast<unsigned char>(blockFlags[k] == 0);
        }
        const Poligono* polygon = head;
        for (int p = 0; p < polygons && !kept; ++p, polygon = polygon->next) {
            unsigned char inside[kBlockPatterns];
            const double* xs = points.x + block.start;
            const double* ys = points.y + block.start;
            rowMemberships(filtered ? &membership : nullptr, p, polygon, xs, ys, block.size(), inside);
            for (int k = 0; k < block.size(); ++k) blockFlags[k] &= static_cast<unsigned char>(inside[k] ^ 1);
            out = file.reserve(2 * kBlockPatterns + kStatementRoom);
            out = writeDigitRow(out, inside, block.size());
            file.commit(writeText(out, rowEnd));
        }
        out = file.reserve(2 * kBlockPatterns + kStatementRoom);
        out = writeDigitRow(out, blockFlags, block.size());
        file.commit(writeText(out, kBlockEnd));
    });
    writeGroups(file, n, 'T', false, "tst.T", "];");
    return finishedOutcome(file);
}
