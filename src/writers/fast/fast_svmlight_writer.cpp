// Writes the svmlight file in chunks made on several threads, each placed in
// the file from the end of the one before it, since line lengths follow labels.
#include "writers/fast/fast_svmlight_writer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "files/output_file.hpp"
#include "membership/membership.hpp"
#include "pattern_format/svmlight_format.hpp"
#include "text/number_text.hpp"
#include "writers/fast/chunking.hpp"
#include "writers/fast/labelled_blocks.hpp"
#include "writers/fast/segment_lines.hpp"

// A chunk's length shows only once it is made. Where a run cannot start at
// any pattern, the file is written in one run.

namespace {

// About 2 MiB of lines, whole blocks of points.
constexpr int kChunkPatterns = (1 << 21) / 26 / LabelledBlock::kBlock * LabelledBlock::kBlock;
// Labels in pieces that a reserve always grants, each at most a comma and 10 digits.
constexpr int kLabelsPerReserve = static_cast<int>(TextSink::kMaxReserve / 11);
// The shortest line: one label of one digit.
constexpr unsigned long long kFewestLineBytes = 1 + svmlight_format::kFeatureBytes;

// Writes " 1:" or " 2:" in one fixed-size store.
char* putFeature(char* out, std::string_view feature) {
    static_assert(svmlight_format::kXFeature.size() == 3 && svmlight_format::kYFeature.size() == 3);
    std::memcpy(out, feature.data(), 3);
    return out + 3;
}

// Returns the labels "1,2,...,6" of a membership mask, or the no-polygon
// label for the mask 0.
std::string labelsOf(int polygons, unsigned mask) {
    std::string text;
    for (int p = 0; p < polygons; ++p) {
        if ((mask >> p & 1) == 0) continue;
        if (!text.empty()) text += svmlight_format::kLabelSeparator;
        text += std::to_string(p + 1);
    }
    return mask == 0 ? std::to_string(polygons + 1) : text;
}

// Writes test points whose coordinates are all six-decimal codes: each line is
// its labels' cell and " 1:XXXXXXXX 2:YYYYYYYY\n", laid down with fixed-size
// stores. The cell's 16-byte store ends within the line (its labels take at
// least 1 byte, the features 23 after them), so no store passes the line's end:
// a line takes at most kCapacity + kFeatureBytes bytes of room.
void writeCodedLines(TextSink& sink, const LabelledBlock& block, const MaskCells& cells) {
    constexpr std::size_t kLineRoom = TextCell::kCapacity + svmlight_format::kFeatureBytes;
    static_assert(sizeof(TextCell::bytes) <= 1 + svmlight_format::kFeatureBytes);
    char* out = sink.reserve(static_cast<std::size_t>(block.count) * kLineRoom);
    for (int k = 0; k < block.count; ++k) {
        const std::uint64_t x = unitText(block.xMillionths[k]);
        const std::uint64_t y = unitText(block.yMillionths[k]);
        out = cells.cell[block.masks[k]].put(out);
        out = putFeature(out, svmlight_format::kXFeature);
        std::memcpy(out, &x, 8);
        out = putFeature(out + 8, svmlight_format::kYFeature);
        std::memcpy(out, &y, 8);
        out[8] = '\n';
        out += 9;
    }
    sink.commit(out);
}

void writeSvmlightLines(TextSink& sink, const LabelledBlock& block, int polygons, const MaskCells* cells,
                        CoordinateTexts& texts) {
    if (kUnitTextWorks && cells != nullptr && block.masks != nullptr && block.xMillionths != nullptr &&
        block.yMillionths != nullptr) {
        return writeCodedLines(sink, block, *cells);
    }
    if (cells != nullptr && block.masks != nullptr) {
        char* out = sink.reserve(static_cast<std::size_t>(block.count) * (16 + 2 * kMaxFixedLength + 7));
        for (int k = 0; k < block.count; ++k) {
            out = cells->cell[block.masks[k]].put(out);
            out = putFeature(out, svmlight_format::kXFeature);
            out = texts.putX(out, block, k);
            out = putFeature(out, svmlight_format::kYFeature);
            out = texts.putY(out, block, k);
            *out++ = '\n';
        }
        sink.commit(out);
        return;
    }
    for (int k = 0; k < block.count; ++k) {
        bool none = true;
        for (int first = 0; first < polygons; first += kLabelsPerReserve) {
            const int last = std::min(polygons, first + kLabelsPerReserve);
            char* out = sink.reserve(11 * static_cast<std::size_t>(last - first));
            for (int p = first; p < last; ++p) {
                if (block.insideAt(p, k) == 0) continue;
                if (!none) *out++ = svmlight_format::kLabelSeparator;
                out = writeInt(out, p + 1);
                none = false;
            }
            sink.commit(out);
        }
        char* out = sink.reserve(11 + 2 * kMaxFixedLength + 7);
        if (none) out = writeInt(out, polygons + 1);
        out = std::copy(svmlight_format::kXFeature.begin(), svmlight_format::kXFeature.end(), out);
        out = texts.putX(out, block, k);
        out = std::copy(svmlight_format::kYFeature.begin(), svmlight_format::kYFeature.end(), out);
        out = texts.putY(out, block, k);
        *out++ = '\n';
        sink.commit(out);
    }
}

// Writes the lines of patterns [begin, end): a grid column's lines between two
// changes of their labels differ only in their Y texts.
void writeRange(TextSink& sink, const LabelledBlocks& blocks, int begin, int end, int polygons,
                const MaskCells* cells) {
    if (cells != nullptr && blocks.segmented()) {
        static const TextCell kLineEnd = TextCell::of("\n");
        blocks.forEachSegment(begin, end, [&](const GridSegment& segment) {
            const TextCell& labels = cells->cell[segment.mask];
            char prefix[kSegmentPrefixBytes + kMaxFixedLength];
            char* out = labels.put(prefix);
            out = putFeature(out, svmlight_format::kXFeature);
            out = writeFixed6(out, segment.x);
            out = putFeature(out, svmlight_format::kYFeature);
            writeSegmentLines(sink, {prefix, static_cast<std::size_t>(out - prefix)}, blocks.yTexts(),
                              segment.firstRow, segment.count, kLineEnd);
        });
        return;
    }
    CoordinateTexts texts;
    blocks.forEach(begin, end, [&](const LabelledBlock& block) { writeSvmlightLines(sink, block, polygons, cells, texts); });
}

// The most bytes a line's labels take, up to kLabelRoom: past it a line may
// outgrow its chunk's room, whose chunk then goes through the file's buffer.
constexpr std::size_t kLabelRoom = 32;
std::size_t labelRoom(int polygons) {
    std::size_t bytes = svmlight_format::labelDigits(polygons + 1);
    std::size_t all = 0;
    for (int p = 1; p <= polygons && all <= kLabelRoom; ++p) all += svmlight_format::labelDigits(p) + 1;
    return std::min(kLabelRoom, std::max(bytes, all - 1));
}

// Cuts the lines into runs of kChunkPatterns patterns, each in the room of its
// lines when their coordinates take 8 characters.
class LineRanges : public ChunkedSection {
public:
    LineRanges(int patterns, const LabelledBlocks& blocks, int polygons, const MaskCells* cells)
        : patterns_(patterns),
          lineRoom_(labelRoom(polygons) + svmlight_format::kFeatureBytes),
          blocks_(blocks),
          polygons_(polygons),
          cells_(cells) {}

    // Counts and ends the chunks without a sum past the largest int, which a
    // set of nearly 2^31 patterns would reach.
    int chunkCount() const override { return patterns_ / kChunkPatterns + (patterns_ % kChunkPatterns != 0 ? 1 : 0); }
    bool lengthsKnown() const override { return false; }
    std::size_t chunkBytes(int i) const override {
        const int begin = i * kChunkPatterns;
        return static_cast<std::size_t>(std::min(patterns_ - begin, kChunkPatterns)) * lineRoom_;
    }
    void format(TextSink& sink, int i) const override {
        const int begin = i * kChunkPatterns;
        writeRange(sink, blocks_, begin, begin + std::min(patterns_ - begin, kChunkPatterns), polygons_, cells_);
    }

private:
    int patterns_;
    std::size_t lineRoom_;
    const LabelledBlocks& blocks_;
    int polygons_;
    const MaskCells* cells_;
};

template <class Points>
WriteOutcome writeSvmlight(const std::string& fileName, int patterns, PolygonView polygons, const Points& points,
                           WriteProgress* progress) {
    OutputFile file(fileName, progress);
    if (!file.create()) return notCreated(file);
    const Membership membership(polygons, cellsFor(points));
    LabelledBlocks blocks(points, membership);
    const std::optional<MaskCells> labelCells =
        maskCellsOf(polygons.count, [&](unsigned mask) { return labelsOf(polygons.count, mask); });
    const MaskCells* cells = labelCells ? &*labelCells : nullptr;
    // The file holds at least its shortest lines; the rest of its space is
    // taken as the writes arrive.
    file.expect(static_cast<unsigned long long>(patterns) * kFewestLineBytes);
    if (blocks.anyStart()) {
        file.writeSection(LineRanges(patterns, blocks, polygons.count, cells));
    } else {
        writeRange(file, blocks, 0, patterns, polygons.count, cells);
    }
    return finishedOutcome(file);
}

}  // namespace

WriteOutcome writeFastSvmlight(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                               WriteProgress* progress) {
    return std::visit([&](const auto& points) { return writeSvmlight(fileName, set.size, polygons, points, progress); },
                      set.points);
}
