// Writes the grid's SNNS lines column by column, the Y texts from a table made
// per file, the labels changed only where a polygon's run begins or ends.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/allocation.hpp"
#include "pattern_format/snns_format.hpp"
#include "membership/column_changes.hpp"
#include "sets/grid_axis.hpp"
#include "sets/grid_walk.hpp"
#include "text/axis_texts.hpp"
#include "text/number_text.hpp"
#include "writers/fast/fast_snns_lines.hpp"

// The lines between two changes differ only in their Y text.

namespace {

// Holds the outputs text of a pattern, "d d ... d\n", for P polygons.
class OutputsText {
public:
    bool allocate(int polygons) {
        polygons_ = polygons;
        if (!text_.allocate(length() + TextCell::kCapacity + 1)) return false;
        for (int p = 0; p < polygons; ++p) {
            text_[2 * static_cast<std::size_t>(p)] = snns_format::kOutside;
            text_[2 * static_cast<std::size_t>(p) + 1] = snns_format::kBlank;
        }
        text_[2 * static_cast<std::size_t>(polygons)] = snns_format::kInside;
        text_[2 * static_cast<std::size_t>(polygons) + 1] = snns_format::kLineEnd;
        return true;
    }
    std::size_t length() const { return 2 * static_cast<std::size_t>(polygons_) + 2; }
    std::string_view view() const { return {text_.get(), length()}; }
    void set(int p, bool inside) { text_[2 * static_cast<std::size_t>(p)] = digitOf(inside); }
    void setNone(bool none) { text_[2 * static_cast<std::size_t>(polygons_)] = digitOf(none); }
    bool fitsCell() const { return length() <= TextCell::kCapacity; }

private:
    static char digitOf(bool inside) { return inside ? snns_format::kInside : snns_format::kOutside; }

    int polygons_ = 0;
    Scratch<char> text_;
};

// Writes lines [begin, end) of a column that share their outputs.
void writeColumnSegment(TextSink& file, const char* xText, std::size_t xLength, const AxisTexts& ys, int begin,
                        int end, const OutputsText& outputs) {
    if (outputs.fitsCell() && xLength <= TextCell::kCapacity && ys.sharedLength() != 0) {
        // Every line of the segment has the same length: three 16-byte
        // stores each, at fixed offsets.
        TextCell x;
        TextCell label;
        x.assign({xText, xLength});
        label.assign(outputs.view());
        const std::size_t yOffset = xLength;
        const std::size_t labelOffset = xLength + ys.sharedLength();
        const std::size_t lineLength = labelOffset + label.size();
        const int linesPerReserve = static_cast<int>((TextSink::kMaxReserve - 16) / lineLength);
        for (int j = begin; j < end;) {
            const int stop = std::min(end, j + linesPerReserve);
            char* out = file.reserve(static_cast<std::size_t>(stop - j) * lineLength + 16);
            for (; j < stop; ++j, out += lineLength) {
                std::memcpy(out, x.bytes, 16);
                std::memcpy(out + yOffset, ys.text(j).bytes, 16);
                std::memcpy(out + labelOffset, label.bytes, 16);
            }
            file.commit(out);
        }
        return;
    }
    for (int j = begin; j < end; ++j) {
        char* out = file.reserve(xLength + 2 * TextCell::kCapacity + 2);
        std::memcpy(out, xText, xLength);
        out = ys.text(j).put(out + xLength);
        file.commit(out);
        file.write(outputs.view());
    }
}

}  // namespace

bool GridColumnLines::prepare(const GridPoints& grid, const Membership& membership) {
    grid_ = grid;
    membership_ = &membership;
    // A long X axis is walked instead; only the Y axis's texts are needed.
    xTabled_ = xs_.build(grid.nx);
    return ys_.build(grid.ny) && yTexts_.build(ys_, snns_format::kAfterInputs);
}

void GridColumnLines::write(TextSink& file, int begin, int end) const {
    OutputsText outputs;
    ColumnChanges changes;
    if (!outputs.allocate(membership_->polygons()) || !changes.allocate(membership_->polygons())) {
        PointBlocks blocks(grid_, begin);
        writePointLines(file, blocks, end - begin, *membership_);
        return;
    }
    const int ny = grid_.ny;
    int i = begin / ny;
    AxisWalk walk(grid_.nx);
    if (!xTabled_) {
        for (int skipped = 0; skipped < i; ++skipped) walk.advance();
    }
    for (int k = begin; k < end && !file.stopped(); ++i) {
        const double x = xTabled_ ? xs_[i] : walk.value();
        walk.advance();
        char xText[kMaxFixedLength + 2];
        char* xEnd = writeFixed6(xText, x);
        *xEnd++ = snns_format::kBlank;
        const auto xLength = static_cast<std::size_t>(xEnd - xText);

        // Writes this column's lines from jFrom up to jTo.
        const int jFrom = k - i * ny;
        const int jTo = std::min(ny, jFrom + (end - k));
        changes.find(*membership_, x, ys_);
        int insideCount = 0;
        int j = 0;
        for (const LabelChange* change = changes.begin();;) {
            const int next = change != changes.end() ? change->index : ny;
            const int from = std::max(j, jFrom);
            const int to = std::min(next, jTo);
            if (to > from) {
                outputs.setNone(insideCount == 0);
                writeColumnSegment(file, xText, xLength, yTexts_, from, to, outputs);
            }
            j = std::max(j, next);
            if (change == changes.end()) break;
            for (; change != changes.end() && change->index == next; ++change) {
                outputs.set(change->polygon, change->enters);
                insideCount += change->enters ? 1 : -1;
            }
        }
        k += jTo - jFrom;
    }
}
