// Writes the NumPy array file's prelude and padded header, then one row of
// doubles per pattern, in chunks on several threads where a run may start.
#include "writers/fast/fast_npy_writer.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <variant>

#include "files/output_file.hpp"
#include "membership/membership.hpp"
#include "pattern_format/npy_format.hpp"
#include "writers/fast/chunking.hpp"
#include "writers/fast/labelled_blocks.hpp"

namespace {

// The division rounds down, so a piece of this many values never asks for more than kMaxReserve
// bytes.
constexpr int kValuesPerReserve = static_cast<int>(TextSink::kMaxReserve / npy_format::kValueBytes);

// Takes each label from insideAt, so it needs neither masks nor a bound on the polygon count. A
// row goes out in several reserves: the coordinates, the outputs in pieces, then the no-polygon
// value.
void writeNpyRows(TextSink& sink, const LabelledBlock& block, int polygons) {
    for (int k = 0; k < block.count; ++k) {
        char* out = sink.reserve(2 * npy_format::kValueBytes);
        out = npy_format::putValue(out, block.x[k]);
        sink.commit(npy_format::putValue(out, block.y[k]));
        // Declared outside the piece loop because it must gather the labels of all pieces before
        // the last column is written.
        bool none = true;
        // If a reserve held 100 values, 250 polygons would go out as pieces of 100, 100 and 50.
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

// Holds the outputs of a row for each membership mask of up to kTabledPolygons
// polygons: polygons + 1 values, made once per file, so that a row is its
// coordinates and one copy.
class OutputRows {
public:
    static constexpr int kTabledPolygons = 6;

    // Above kTabledPolygons the table stays unfilled, so callers must check tabled() before
    // write().
    explicit OutputRows(int polygons) : polygons_(polygons) {
        if (polygons > kTabledPolygons) return;
        const std::size_t rowBytes = npy_format::kValueBytes * static_cast<std::size_t>(polygons + 1);
        // Row number equals mask, with bit p for polygon p. With 2 polygons a row has 3 values,
        // and mask 2 (binary 10) fills values 6 to 8 with outside, inside, outside.
        for (unsigned mask = 0; mask < (1u << polygons); ++mask) {
            char* out = bytes_ + mask * rowBytes;
            for (int p = 0; p < polygons; ++p) {
                out = npy_format::putValue(out, (mask >> p & 1u) != 0 ? npy_format::kInside : npy_format::kOutside);
            }
            npy_format::putValue(out, mask == 0 ? npy_format::kInside : npy_format::kOutside);
        }
    }

    bool tabled() const { return polygons_ <= kTabledPolygons; }

    // Writes the block's rows from its masks.
    // REQUIRES: tabled(); block.masks set.
    void write(TextSink& sink, const LabelledBlock& block) const {
        // Must equal the row stride used in the constructor, since the mask is turned into an
        // offset with it.
        const std::size_t outputBytes = npy_format::kValueBytes * static_cast<std::size_t>(polygons_ + 1);
        const std::size_t rowBytes = 2 * npy_format::kValueBytes + outputBytes;
        // 64 rows of at most 9 values: 4.6 KB, within one reserve.
        static_assert(LabelledBlock::kBlock * (2 + kTabledPolygons + 1) * npy_format::kValueBytes <= TextSink::kMaxReserve);
        // One reserve covers the whole block, which holds only while block.count is at most
        // LabelledBlock::kBlock, the figure the assertion checks.
        char* out = sink.reserve(rowBytes * static_cast<std::size_t>(block.count));
        for (int k = 0; k < block.count; ++k) {
            out = npy_format::putValue(out, block.x[k]);
            out = npy_format::putValue(out, block.y[k]);
            // The mask may have no bit set at polygons_ or above, or the copy would start past the
            // filled rows.
            std::memcpy(out, bytes_ + block.masks[k] * outputBytes, outputBytes);
            out += outputBytes;
        }
        sink.commit(out);
    }

private:
    int polygons_;
    // Sized for the largest case, 64 rows of 7 values; with fewer polygons the rows are shorter
    // and packed at the front.
    char bytes_[(1u << kTabledPolygons) * (kTabledPolygons + 1) * npy_format::kValueBytes];
};

template <class Points>
WriteOutcome writeNpy(const std::string& fileName, int patterns, PolygonView polygons, const Points& points,
                      WriteProgress* progress) {
    OutputFile file(fileName, progress);
    if (!file.create()) return notCreated(file);
    file.write(npy_format::header(patterns, npy_format::columnsOf(polygons.count)));
    const std::size_t rowBytes = npy_format::rowBytes(polygons.count);
    // Counts the rows alone, as the header has already been written.
    file.expect(static_cast<unsigned long long>(patterns) * rowBytes);
    const Membership membership(polygons, cellsFor(points));
    const LabelledBlocks blocks(points, membership);
    const OutputRows outputRows(polygons.count);
    // Captures locals by reference, so formatting must end before this function returns. The table
    // is complete before the first call and only read afterwards, so ranges can share it.
    const auto format = [&](TextSink& sink, int begin, int end) {
        blocks.forEach(begin, end, [&](const LabelledBlock& block) {
            // Both conditions matter: a block may come without masks even when the polygon count
            // is small enough for the table.
            if (outputRows.tabled() && block.masks != nullptr) {
                outputRows.write(sink, block);
            } else {
                writeNpyRows(sink, block, polygons.count);
            }
        });
    };
    writeSectionOrOneRun(file, blocks.anyStart(), PatternRanges(patterns, rowBytes, format));
    return finishedOutcome(file);
}

}  // namespace

// The visit picks the writeNpy instantiation for the point type held, so set.kind is not
// consulted.
WriteOutcome writeFastNpy(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                          WriteProgress* progress) {
    return std::visit([&](const auto& points) { return writeNpy(fileName, set.size, polygons, points, progress); },
                      set.points);
}
