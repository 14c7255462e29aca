// Writes the CSV file's header, then its lines of equal length, formatted in
// chunks on several threads wherever a run may start at any pattern.
#include "writers/fast/fast_csv_writer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "files/output_file.hpp"
#include "membership/membership.hpp"
#include "pattern_format/csv_format.hpp"
#include "text/number_text.hpp"
#include "writers/fast/chunking.hpp"
#include "writers/fast/labelled_blocks.hpp"
#include "writers/fast/segment_lines.hpp"

namespace {

// Outputs in pieces that a reserve always grants, two bytes each.
constexpr int kOutputsPerReserve = static_cast<int>(TextSink::kMaxReserve / 2) - 1;

// Returns the outputs ",d,...,d\n" of a membership mask.
std::string outputsOf(int polygons, unsigned mask) {
    std::string text;
    for (int p = 0; p < polygons; ++p) {
        text += csv_format::kSeparator;
        text += static_cast<char>('0' | (mask >> p & 1));
    }
    text += csv_format::kSeparator;
    text += mask == 0 ? '1' : '0';
    text += '\n';
    return text;
}

// Writes test points whose coordinates are all six-decimal codes: every line is
// the two 8-character texts, a comma and the outputs' cell (every cell of one
// size), all of one length, so each is laid down with fixed-size stores. The
// cell's 16-byte store reaches 16 - cell size bytes past the line, into the
// next line's room or, after the last, the 16 spare.
void writeCodedLines(TextSink& sink, const LabelledBlock& block, const MaskCells& cells) {
    const std::size_t lineLength = 17 + cells.cell[0].size();
    char* out = sink.reserve(static_cast<std::size_t>(block.count) * lineLength + 16);
    for (int k = 0; k < block.count; ++k, out += lineLength) {
        const std::uint64_t x = unitText(block.xMillionths[k]);
        const std::uint64_t y = unitText(block.yMillionths[k]);
        std::memcpy(out, &x, 8);
        out[8] = csv_format::kSeparator;
        std::memcpy(out + 9, &y, 8);
        std::memcpy(out + 17, cells.cell[block.masks[k]].bytes, 16);
    }
    sink.commit(out);
}

// Writes a block's lines with their outputs from the cells: one reserve for
// all.
void writeCellLines(TextSink& sink, const LabelledBlock& block, const MaskCells& cells, CoordinateTexts& texts) {
    if (kUnitTextWorks && block.xMillionths != nullptr && block.yMillionths != nullptr) {
        return writeCodedLines(sink, block, cells);
    }
    char* out = sink.reserve(static_cast<std::size_t>(block.count) * (2 * kMaxFixedLength + 1 + 16));
    for (int k = 0; k < block.count; ++k) {
        out = texts.putX(out, block, k);
        *out++ = csv_format::kSeparator;
        out = texts.putY(out, block, k);
        out = cells.cell[block.masks[k]].put(out);
    }
    sink.commit(out);
}

void writeCsvLines(TextSink& sink, const LabelledBlock& block, int polygons, const MaskCells* cells,
                   CoordinateTexts& texts) {
    if (cells != nullptr && block.masks != nullptr) return writeCellLines(sink, block, *cells, texts);
    // Short lines take one reserve each, long ones their outputs in pieces.
    const std::size_t lineRoom = 2 * kMaxFixedLength + 2 * static_cast<std::size_t>(polygons) + 4;
    const bool whole = lineRoom <= TextSink::kMaxReserve;
    for (int k = 0; k < block.count; ++k) {
        char* out = sink.reserve(whole ? lineRoom : 2 * kMaxFixedLength + 1);
        out = texts.putX(out, block, k);
        *out++ = csv_format::kSeparator;
        out = texts.putY(out, block, k);
        bool none = true;
        for (int first = 0; first < polygons; first += kOutputsPerReserve) {
            const int last = std::min(polygons, first + kOutputsPerReserve);
            if (!whole) {
                sink.commit(out);
                out = sink.reserve(2 * static_cast<std::size_t>(last - first));
            }
            for (int p = first; p < last; ++p) {
                const unsigned char inside = block.insideAt(p, k);
                none = none && inside == 0;
                *out++ = csv_format::kSeparator;
                *out++ = static_cast<char>('0' | inside);
            }
        }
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
WriteOutcome writeCsv(const std::string& fileName, int patterns, PolygonView polygons, const Points& points,
                      WriteProgress* progress) {
    OutputFile file(fileName, progress);
    if (!file.create()) return notCreated(file);
    file.write(csv_format::header(polygons.count));
    const std::size_t lineBytes = csv_format::lineBytes(polygons.count);
    file.expect(static_cast<unsigned long long>(patterns) * lineBytes);
    const Membership membership(polygons, cellsFor(points));
    const LabelledBlocks blocks(points, membership);
    const std::optional<MaskCells> cells =
        maskCellsOf(polygons.count, [&](unsigned mask) { return outputsOf(polygons.count, mask); });
    const auto format = [&](TextSink& sink, int begin, int end) {
        if (cells && blocks.segmented()) {
            // A grid column's lines between two changes of their outputs
            // differ only in their Y texts.
            blocks.forEachSegment(begin, end, [&](const GridSegment& segment) {
                char prefix[kMaxFixedLength + 1];
                char* prefixEnd = writeFixed6(prefix, segment.x);
                *prefixEnd++ = csv_format::kSeparator;
                writeSegmentLines(sink, {prefix, static_cast<std::size_t>(prefixEnd - prefix)}, blocks.yTexts(),
                                  segment.firstRow, segment.count, cells->cell[segment.mask]);
            });
            return;
        }
        CoordinateTexts texts;
        blocks.forEach(begin, end, [&](const LabelledBlock& block) {
            writeCsvLines(sink, block, polygons.count, cells ? &*cells : nullptr, texts);
        });
    };
    writeSectionOrOneRun(file, blocks.anyStart(), PatternRanges(patterns, lineBytes, format));
    return finishedOutcome(file);
}

}  // namespace

WriteOutcome writeFastCsv(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                          WriteProgress* progress) {
    return std::visit([&](const auto& points) { return writeCsv(fileName, set.size, polygons, points, progress); },
                      set.points);
}
