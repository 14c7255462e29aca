/*
 * Writes a text header, then one line per point: both coordinates, a 0/1 digit for each polygon
 * and a last digit that is 1 when no polygon holds the point. Grid points go column by column,
 * each polygon giving one run of Y indices, so whole segments share their outputs. Stored points
 * go in chunks, their memberships gathered first and then turned into text. Both fast routes can
 * decline only before their first line, so the point-by-point route can then start at the first
 * point. Text is built directly in space reserved from the PatternFile and counts once committed.
 */
#include "patterns/snns_writer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "patterns/column_runs.hpp"
#include "patterns/drawn_membership.hpp"
#include "patterns/edge_lines.hpp"
#include "patterns/file_outcome.hpp"
#include "patterns/fixed_format.hpp"
#include "patterns/grid_axis.hpp"
#include "patterns/pattern_file.hpp"
#include "patterns/pattern_text.hpp"
#include "patterns/scratch.hpp"
#include "patterns/training_grid.hpp"

namespace {

void writeHeader(PatternFile& file, int patterns, int polygons) {
    file.write("SNNS pattern definition file V1.4\n");
    file.write("generated at ");
    // dateText brings its own newline, so the two that follow leave two empty lines before the
    // counts.
    file.write(dateText());
    file.write("\n\n");
    file.printf("No. of patterns : %d\n", patterns);
    file.write("No. of input units : 2\n");
    // The extra unit is the no-polygon digit: 3 polygons announce 4 outputs.
    file.printf("No. of output units : %d\n\n", polygons + 1);
}

// The lines' bytes when both coordinates take 8 characters, as every value
// of the unit square does: the file's space is set aside for them.
unsigned long long expectedLinesBytes(int patterns, int polygons) {
    // Two coordinates, three blanks, then the outputs: with 3 polygons a line takes 16 + 3 + 8 =
    // 27 bytes, so 10000 patterns take 270000. The count is widened before the product, which
    // could exceed an int.
    return static_cast<unsigned long long>(patterns) * (2 * 8 + 3 + 2 * static_cast<unsigned long long>(polygons) + 2);
}

// Point by point, for grids whose Y axis is too long to table and when the
// fast paths' working storage cannot be had.
template <class Cursor>
void writePlainLines(PatternFile& file, Cursor cursor, int patterns, const Poligono* head) {
    // The count ends the walk, since neither cursor knows its own end. The last advance may leave
    // a DrawnCursor one past its arrays, where it is not read.
    for (int k = 0; k < patterns; ++k, cursor.advance()) {
        // Space is reserved for the longest coordinates, while commit receives the end actually
        // reached, so shorter text leaves no gap. Each commit is followed by a new reserve before
        // more is written.
        char* out = file.reserve(2 * kMaxFixedLength + 3);
        out = writeFixed6(out, cursor.x());
        *out++ = ' ';
        out = writeFixed6(out, cursor.y());
        *out++ = ' ';
        *out++ = ' ';
        file.commit(out);
        bool inNone = true;
        for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next) {
            // The result is added to '0' below, so it has to be 0 or 1 to give a valid output
            // digit. Each digit goes straight to the file, which is why this path needs no outputs
            // buffer.
            const int inside = InternoPol(polygon, cursor.x(), cursor.y());
            inNone = inNone && inside == 0;
            out = file.reserve(2);
            *out++ = static_cast<char>('0' + inside);
            *out++ = ' ';
            file.commit(out);
        }
        out = file.reserve(2);
        *out++ = inNone ? '1' : '0';
        *out++ = '\n';
        file.commit(out);
    }
}

// The outputs text of a pattern, "d d ... d\n", for P polygons.
class OutputsText {
public:
    // Starts as the text of a point outside every polygon: two polygons give "0 0 1\n", 6
    // characters. writeGridLines relies on this state for its first column, as it only changes
    // digits at run edges.
    bool allocate(int polygons) {
        polygons_ = polygons;
        if (!text_.allocate(length() + TextCell::kCapacity + 1)) return false;
        for (int p = 0; p < polygons; ++p) {
            text_[2 * p] = '0';
            text_[2 * p + 1] = ' ';
        }
        text_[2 * polygons] = '1';
        text_[2 * polygons + 1] = '\n';
        return true;
    }
    std::size_t length() const { return 2 * static_cast<std::size_t>(polygons_) + 2; }
    // The view has no terminator and refers to the live buffer, so it must be used or copied
    // before the next set or setNone.
    std::string_view view() const { return {text_.get(), length()}; }
    void set(int p, bool inside) { text_[2 * p] = inside ? '1' : '0'; }
    void setNone(bool none) { text_[2 * polygons_] = none ? '1' : '0'; }
    bool fitsCell() const { return length() <= TextCell::kCapacity; }

private:
    int polygons_ = 0;
    Scratch<char> text_;
};

// Writes lines [begin, end) of a column that share their outputs.
void writeColumnSegment(PatternFile& file, const char* xText, std::size_t xLength, const GridAxis& ys, int begin,
                        int end, const OutputsText& outputs) {
    // Fixed offsets need all three conditions: outputs and X text that each fit a cell, and Y
    // texts of one common length. A shared length of 0 sends the segment to the general loop
    // below.
    if (outputs.fitsCell() && xLength <= TextCell::kCapacity && ys.sharedLength() != 0) {
        // Every line of the segment has the same length: three 16-byte
        // stores each, at fixed offsets.
        TextCell x;
        TextCell label;
        x.assign({xText, xLength});
        label.assign(outputs.view());
        // With "0.500000 " (9 bytes), Y texts of 10 bytes including their two blanks, and 3
        // polygons (8 bytes), the offsets are 9 and 19 and the line length is 27.
        const std::size_t yOffset = xLength;
        const std::size_t labelOffset = xLength + ys.sharedLength();
        const std::size_t lineLength = labelOffset + label.size();
        // 16 bytes are held back for the overhang of the last store. The quotient must be at least
        // 1, or the outer loop would not advance.
        const int linesPerReserve = static_cast<int>((PatternFile::kMaxReserve - 16) / lineLength);
        for (int j = begin; j < end;) {
            const int stop = std::min(end, j + linesPerReserve);
            char* out = file.reserve(static_cast<std::size_t>(stop - j) * lineLength + 16);
            for (; j < stop; ++j, out += lineLength) {
                // Each store writes 16 bytes although its text may be shorter; the next one
                // overwrites the surplus, so the order X, Y, label must stay. The label's surplus
                // is covered by the next line, and after the last line it falls in the 16 spare
                // bytes, beyond the committed end.
                std::memcpy(out, x.bytes, 16);
                std::memcpy(out + yOffset, ys.text(j).bytes, 16);
                std::memcpy(out + labelOffset, label.bytes, 16);
            }
            file.commit(out);
        }
        return;
    }
    // General case: each Y text advances by its own length, and the outputs may be longer than a
    // cell.
    for (int j = begin; j < end; ++j) {
        char* out = file.reserve(xLength + 2 * TextCell::kCapacity + 2);
        std::memcpy(out, xText, xLength);
        out = ys.text(j).put(out + xLength);
        file.commit(out);
        file.write(outputs.view());
    }
}

// One change in a column's outputs. A polygon holding Y indices 3 to 6 gives an entering edge at 3
// and a leaving edge at 7.
struct RunEdge {
    int index;    // Y index where the polygon's verdict changes
    int polygon;
    bool enters;  // true at the run's first point, false one past its last
};

// The grid by columns: each polygon's run of a column is found once, and the
// column's lines are written segment by segment between run ends.
bool writeGridLines(PatternFile& file, int nx, int ny, const Poligono* head, int polygons) {
    GridAxis ys;
    if (!ys.build(ny, "  ")) return false;
    OutputsText outputs;
    Scratch<RunEdge> edges;
    if (!outputs.allocate(polygons) || !edges.allocate(2 * static_cast<std::size_t>(polygons))) return false;

    const long double step = gridStep(nx);
    double x = 0.0;
    // The same running sum as in GridCursor, so both routes print and test the same doubles.
    // Computing i / (nx - 1) instead could change last bits and move a point across an edge.
    for (int i = 0; i < nx; ++i, x = nextGridValue(x, step)) {
        char xText[kMaxFixedLength + 2];
        char* xEnd = writeFixed6(xText, x);
        *xEnd++ = ' ';
        const auto xLength = static_cast<std::size_t>(xEnd - xText);

        int edgeCount = 0;
        int p = 0;
        // The bound on p protects edges, which has two slots per counted polygon, should the list
        // be longer than the count.
        for (const Poligono* polygon = head; polygon != nullptr && p < polygons; polygon = polygon->next, ++p) {
            const ColumnRun run = columnRun(polygon, x, ys.values(), ny);
            // An empty run must add no edges: both would share one index, and as std::sort keeps
            // no order among equals, the leaving edge could be applied first and the digit stay 1.
            if (run.begin == run.end) continue;
            edges[edgeCount++] = {run.begin, p, true};
            edges[edgeCount++] = {run.end, p, false};
        }
        // Edges of different polygons at the same index may come in any order, since all of them
        // are applied before the next segment is written.
        std::sort(edges.get(), edges.get() + edgeCount,
                  [](const RunEdge& l, const RunEdge& r) { return l.index < r.index; });
        int insideCount = 0;
        int j = 0;
        // The turn with e equal to edgeCount writes the rest of the column. With ny = 10 and one
        // run [3, 7), the segments are [0, 3), [3, 7) and [7, 10); without edges the whole column
        // is one segment.
        for (int e = 0; e <= edgeCount;) {
            const int next = e < edgeCount ? edges[e].index : ny;
            if (next > j) {
                outputs.setNone(insideCount == 0);
                writeColumnSegment(file, xText, xLength, ys, j, next, outputs);
                j = next;
            }
            if (e == edgeCount) break;
            // Runs that reach ny have their leaving edge applied here too, after the last line.
            // Each digit is thus back to 0 at the end of a column, and the next one needs no
            // reset.
            for (; e < edgeCount && edges[e].index == next; ++e) {
                outputs.set(edges[e].polygon, edges[e].enters);
                insideCount += edges[e].enters ? 1 : -1;
            }
        }
    }
    return true;
}

// Memberships of a chunk of stored points as masks (bit p: polygon p); the
// codes, when given, are the points' 31-bit codes.
void chunkMasks(const DrawnMembership& membership, int polygons, const double* xs, const double* ys, int count,
                const std::uint32_t* xCodes, const std::uint32_t* yCodes, unsigned char* inside, unsigned* masks) {
    // Only xCodes is tested: a null there also tells that yCodes holds nothing usable.
    if (membership.tabled() && xCodes != nullptr) {
        membership.masksOfCodes(xCodes, yCodes, xs, ys, count, masks);
        return;
    }
    if (membership.tabled()) {
        membership.masks(xs, ys, count, masks);
        return;
    }
    constexpr int kChunk = DrawnMembership::kMaxPoints;
    // Without a table, each polygon fills its own row of kChunk bytes, and the rows are then
    // folded into masks. The bytes must be 0 or 1 because they are shifted into place: a point in
    // polygons 0 and 2 gets 1 | 4 = 5.
    for (int p = 0; p < polygons; ++p) membership.test(p, xs, ys, count, inside + p * kChunk);
    for (int k = 0; k < count; ++k) {
        masks[k] = 0;
        for (int p = 0; p < polygons; ++p) masks[k] |= static_cast<unsigned>(inside[p * kChunk + k]) << p;
    }
}

// Test points by their six-decimal values (see unitCodes): every line has the
// same length, both coordinates taking 8 characters.
void writeCodedLines(PatternFile& file, const std::uint32_t* xMillionths, const std::uint32_t* yMillionths,
                     int count, const unsigned* masks, const TextCell* labels) {
    // The 19 bytes are 8 for X, a blank, 8 for Y and two blanks. Any label gives the length, as
    // all are texts for the same number of polygons.
    const std::size_t lineLength = 19 + labels[0].size();
    char* out = file.reserve(static_cast<std::size_t>(count) * lineLength + 16);
    for (int k = 0; k < count; ++k, out += lineLength) {
        const std::uint64_t x = unitText(xMillionths[k]);
        const std::uint64_t y = unitText(yMillionths[k]);
        // The text is copied as the integer's bytes in memory order; the caller comes here only
        // when kUnitTextWorks holds.
        std::memcpy(out, &x, 8);
        out[8] = ' ';
        std::memcpy(out + 9, &y, 8);
        out[17] = ' ';
        out[18] = ' ';
        // The full 16 bytes may pass the line's end; the next line overwrites them, or the spare
        // room of the reserve takes them.
        std::memcpy(out + 19, labels[masks[k]].bytes, 16);
    }
    file.commit(out);
}

void writeMaskedLines(PatternFile& file, const double* xs, const double* ys, int count, const unsigned* masks,
                      const TextCell* labels) {
    // One reserve covers the chunk at its longest: two coordinates, three blanks and 16 bytes of
    // label per line. Lines may differ in length, so each starts where the previous one ended.
    char* out = file.reserve(static_cast<std::size_t>(count) * (2 * kMaxFixedLength + 3 + 16));
    for (int k = 0; k < count; ++k) {
        out = writeFixed6Unit(out, xs[k]);
        *out++ = ' ';
        out = writeFixed6Unit(out, ys[k]);
        out[0] = ' ';
        out[1] = ' ';
        out = labels[masks[k]].put(out + 2);
    }
    file.commit(out);
}

// Any number of polygons: the outputs text is written as long as it is.
void writeLongLines(PatternFile& file, const double* xs, const double* ys, int count, const unsigned char* inside,
                    int polygons, OutputsText& outputs) {
    constexpr int kChunk = DrawnMembership::kMaxPoints;
    for (int k = 0; k < count; ++k) {
        char* out = file.reserve(2 * kMaxFixedLength + 3);
        out = writeFixed6Unit(out, xs[k]);
        *out++ = ' ';
        out = writeFixed6Unit(out, ys[k]);
        *out++ = ' ';
        *out++ = ' ';
        file.commit(out);
        bool none = true;
        for (int p = 0; p < polygons; ++p) {
            // The caller must have filled the rows for this chunk: polygon p's verdict on point k
            // is at p * kChunk + k. Every digit is set for every point, so nothing carries over
            // from the line before.
            const bool in = inside[p * kChunk + k] != 0;
            outputs.set(p, in);
            none = none && !in;
        }
        outputs.setNone(none);
        file.write(outputs.view());
    }
}

// The stored points a few at a time: memberships through DrawnMembership,
// then the lines; with up to 6 polygons the outputs text of each of the 2^P
// membership patterns is made once.
bool writeDrawnLines(PatternFile& file, const DrawnPoints& points, int patterns, const Poligono* head,
                     int polygons) {
    constexpr int kChunk = DrawnMembership::kMaxPoints;
    DrawnMembership membership;
    Scratch<unsigned char> inside;
    if (!membership.build(head, polygons) || !inside.allocate(static_cast<std::size_t>(polygons) * kChunk)) {
        return false;
    }
    OutputsText outputs;
    if (!outputs.allocate(polygons)) return false;
    const bool cells = outputs.fitsCell();
    // The 64 entries are enough only while kCapacity stays below 16: six polygons need 14
    // characters, seven need 16.
    TextCell labels[1 << 6];
    if (cells) {
        // The mask itself is the index. With two polygons, mask 2 gives "0 1 0\n" and mask 0 gives
        // "0 0 1\n".
        for (unsigned mask = 0; mask < (1u << polygons); ++mask) {
            for (int p = 0; p < polygons; ++p) outputs.set(p, (mask >> p & 1) != 0);
            outputs.setNone(mask == 0);
            labels[mask].assign(outputs.view());
        }
    }
    for (int start = 0; start < patterns; start += kChunk) {
        const int count = std::min(kChunk, patterns - start);
        const double* xs = points.x + start;
        const double* ys = points.y + start;
        if (!cells) {
            for (int p = 0; p < polygons; ++p) membership.test(p, xs, ys, count, inside.get() + p * kChunk);
            writeLongLines(file, xs, ys, count, inside.get(), polygons, outputs);
            continue;
        }
        unsigned masks[kChunk];
        std::uint32_t xCodes[kChunk];
        std::uint32_t yCodes[kChunk];
        std::uint32_t xMillionths[kChunk];
        std::uint32_t yMillionths[kChunk];
        // Decided per chunk, and both axes must qualify. When the X values fail, the Y codes are
        // not even computed, and the chunk is tested and printed from its doubles.
        const bool coded = kUnitTextWorks && unitCodes(xs, count, xCodes, xMillionths) &&
                           unitCodes(ys, count, yCodes, yMillionths);
        chunkMasks(membership, polygons, xs, ys, count, coded ? xCodes : nullptr, yCodes, inside.get(), masks);
        if (coded) {
            writeCodedLines(file, xMillionths, yMillionths, count, masks, labels);
        } else {
            writeMaskedLines(file, xs, ys, count, masks, labels);
        }
    }
    return true;
}

}  // namespace

WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const GridPoints& points) {
    PatternFile file(baseName + ".pat");
    if (!file.create()) return notCreated(file);
    writeHeader(file, patterns, polygons);
    file.expect(expectedLinesBytes(patterns, polygons));
    // The fast path covers exactly the grid the header announces.
    if (static_cast<long long>(points.nx) * points.ny != patterns ||
        !writeGridLines(file, points.nx, points.ny, head, polygons)) {
        // The file holds only the header here, and this path writes exactly `patterns` lines, as
        // announced, even if nx * ny differs.
        writePlainLines(file, cursorOf(points), patterns, head);
    }
    return finishedOutcome(file);
}

WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const DrawnPoints& points) {
    PatternFile file(baseName + ".pat");
    if (!file.create()) return notCreated(file);
    writeHeader(file, patterns, polygons);
    file.expect(expectedLinesBytes(patterns, polygons));
    if (!writeDrawnLines(file, points, patterns, head, polygons)) writePlainLines(file, cursorOf(points), patterns, head);
    return finishedOutcome(file);
}
