// The NumPy array file: its prelude and padded header, then one row of
// doubles per pattern, in chunks on several threads wherever a run may start
// at any pattern.
#include <algorithm>
#include <string>

#include "files/pattern_file.hpp"
#include "membership/membership.hpp"
#include "pattern_format/npy_format.hpp"
#include "writers/chunking.hpp"
#include "writers/labelled_blocks.hpp"
#include "writers/table_writers.hpp"

#include "writers/plain_table_writers.hpp"

namespace {

// Turns a point set into rows of doubles: X, Y, one output per polygon and the no-polygon output.
// writeNpyFile hands a set below one table chunk to the plain writer and larger ones to
// writeFastNpy, whose two overloads share the template writeNpy. That template writes the header
// before any row, labels the points through Membership and LabelledBlocks, and passes each block
// to writeNpyRows. finishedOutcome comes last, once the rows are written.
constexpr int kValuesPerReserve = static_cast<int>(TextSink::kMaxReserve / npy_format::kValueBytes);

void writeNpyRows(TextSink& sink, const LabelledBlock& block, int polygons) {
    for (int k = 0; k < block.count; ++k) {
        char* out = sink.reserve(2 * npy_format::kValueBytes);
        out = npy_format::putValue(out, block.x[k]);
        sink.commit(npy_format::putValue(out, block.y[k]));
        // Declared outside the slice loop, so a hit in one slice still counts when the last value
        // of the row is written.
        bool none = true;
        // Slices of at most kValuesPerReserve outputs keep each reservation within
        // TextSink::kMaxReserve, however many polygons there are. If the limit were 1000 values,
        // 2500 polygons would go out as 0 to 999, 1000 to 1999 and 2000 to 2499.
        for (int first = 0; first < polygons; first += kValuesPerReserve) {
            const int last = std::min(polygons, first + kValuesPerReserve);
            out = sink.reserve(npy_format::kValueBytes * static_cast<std::size_t>(last - first));
            for (int p = first; p < last; ++p) {
                const unsigned char inside = block.insideAt(p, k);
                none = none && inside == 0;
                out = npy_format::putValue(out, inside != 0 ? npy_format::kInside : npy_format::kOutside);
            }
            sink.commit(out);
        }
        out = sink.reserve(npy_format::kValueBytes);
        sink.commit(npy_format::putValue(out, none ? npy_format::kInside : npy_format::kOutside));
    }
}

template <class Points>
WriteOutcome writeNpy(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                      const Points& points, WriteProgress* progress) {
    PatternFile file(baseName + std::string(npy_format::kExtension), progress);
    if (!file.create()) return notCreated(file);
    file.write(npy_format::header(patterns, npy_format::columnsOf(polygons)));
    const std::size_t rowBytes = npy_format::rowBytes(polygons);
    // Counts the rows alone, as the header is already written. The cast makes the product unsigned
    // long long, so it does not wrap at 32 bits where size_t is that narrow.
    file.expect(static_cast<unsigned long long>(patterns) * rowBytes);
    const Membership membership(head, polygons, cellsFor(points));
    const LabelledBlocks blocks(points, membership);
    // Formats the patterns from begin up to, but not including, end. It refers to blocks and
    // polygons rather than copying them, so both must outlive the writing below.
    const auto format = [&](TextSink& sink, int begin, int end) {
        blocks.forEach(begin, end, [&](const LabelledBlock& block) { writeNpyRows(sink, block, polygons); });
    };
    // Both branches use the same format, so a row's values do not depend on the path taken; the
    // second makes a single pass from pattern 0.
    if (blocks.anyStart()) {
        file.writeSection(PatternRanges(patterns, rowBytes, format));
    } else {
        format(file, 0, patterns);
    }
    return finishedOutcome(file);
}

}  // namespace

WriteOutcome writeFastNpy(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const GridPoints& points, WriteProgress* progress) {
    return writeNpy(baseName, patterns, head, polygons, points, progress);
}
WriteOutcome writeFastNpy(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const DrawnPoints& points, WriteProgress* progress) {
    return writeNpy(baseName, patterns, head, polygons, points, progress);
}

WriteOutcome writeNpyFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                       const GridPoints& points, WriteProgress* progress) {
    if (belowOneTableChunk(patterns, polygons)) return writePlainNpy(baseName, patterns, head, polygons, points, progress);
    return writeFastNpy(baseName, patterns, head, polygons, points, progress);
}
WriteOutcome writeNpyFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                       const DrawnPoints& points, WriteProgress* progress) {
    if (belowOneTableChunk(patterns, polygons)) return writePlainNpy(baseName, patterns, head, polygons, points, progress);
    return writeFastNpy(baseName, patterns, head, polygons, points, progress);
}
