// The CSV file: its header, then its lines of equal length, formatted in
// chunks on several threads wherever a run may start at any pattern.
#include <algorithm>
#include <string>

#include "files/file_outcome.hpp"
#include "files/pattern_file.hpp"
#include "membership/membership.hpp"
#include "table_formats/csv_format.hpp"
#include "text/fixed_format.hpp"
#include "writers/chunking.hpp"
#include "writers/labelled_blocks.hpp"
#include "writers/table_writers.hpp"

namespace {

// Outputs in pieces that a reserve always grants, two bytes each.
constexpr int kOutputsPerReserve = static_cast<int>(TextSink::kMaxReserve / 2) - 1;

// Writes for each point x, y, one digit per polygon and a last digit that is 1 when no polygon
// holds the point. With three polygons and a point inside the second only, the digits are 0 1 0
// and then 0; for a point outside all three, 0 0 0 and then 1.
void writeCsvLines(TextSink& sink, const LabelledBlock& block, int polygons, CoordinateTexts& texts) {
    // Short lines in one reserve each, long ones with their outputs in pieces.
    const std::size_t lineRoom = 2 * kMaxFixedLength + 2 * static_cast<std::size_t>(polygons) + 4;
    // The 4 bytes in lineRoom are the separator between x and y, the one before the last digit,
    // that digit and the newline.
    const bool whole = lineRoom <= TextSink::kMaxReserve;
    for (int k = 0; k < block.count; ++k) {
        char* out = sink.reserve(whole ? lineRoom : 2 * kMaxFixedLength + 1);
        out = texts.putX(out, block, k);
        *out++ = csv_format::kSeparator;
        out = texts.putY(out, block, k);
        bool none = true;
        for (int first = 0; first < polygons; first += kOutputsPerReserve) {
            const int last = std::min(polygons, first + kOutputsPerReserve);
            // In pieces, what is written so far is committed before the next reserve. A piece
            // takes at most kOutputsPerReserve * 2 bytes, which stays below kMaxReserve.
            if (!whole) {
                sink.commit(out);
                out = sink.reserve(2 * static_cast<std::size_t>(last - first));
            }
            for (int p = first; p < last; ++p) {
                // inside must be 0 or 1: it is or-ed into '0', whose lowest bit is clear, to give
                // the digit.
                const unsigned char inside = block.insideAt(p, k);
                none = none && inside == 0;
                *out++ = csv_format::kSeparator;
                *out++ = static_cast<char>('0' | inside);
            }
        }
        // The last piece reserved room for its outputs alone, so the closing three bytes need a
        // reserve of their own.
        if (!whole) {
            sink.commit(out);
            out = sink.reserve(3);
        }
        out[0] = csv_format::kSeparator;
        out[1] = none ? '1' : '0';
        out[2] = '\n';
        sink.commit(out + 3);
    }
}

template <class Points>
WriteOutcome writeCsv(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                      const Points& points) {
    PatternFile file(baseName + std::string(csv_format::kExtension));
    if (!file.create()) return notCreated(file);
    file.write(csv_format::header(polygons));
    // Must equal what writeCsvLines writes for a line, since the chunks' lengths are computed from
    // it.
    const std::size_t lineBytes = csv_format::lineBytes(polygons);
    // Widened before the product, so that it can't wrap where size_t has 32 bits. It counts the
    // lines without the header.
    file.expect(static_cast<unsigned long long>(patterns) * lineBytes);
    const Membership membership(head, polygons, cellsFor(points));
    const LabelledBlocks blocks(points, membership);
    // Called from several threads at once by the section: each call has its own CoordinateTexts,
    // and the blocks and the membership are shared as const.
    const auto format = [&](TextSink& sink, int begin, int end) {
        CoordinateTexts texts;
        blocks.forEach(begin, end, [&](const LabelledBlock& block) { writeCsvLines(sink, block, polygons, texts); });
    };
    // Where a run can't start at any pattern, one call formats them all in order, straight into
    // the file.
    if (blocks.anyStart()) {
        file.writeSection(PatternRanges(patterns, lineBytes, format));
    } else {
        format(file, 0, patterns);
    }
    return finishedOutcome(file);
}

}  // namespace

WriteOutcome writeCsvFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const GridPoints& points) {
    return writeCsv(baseName, patterns, head, polygons, points);
}
WriteOutcome writeCsvFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const DrawnPoints& points) {
    return writeCsv(baseName, patterns, head, polygons, points);
}
