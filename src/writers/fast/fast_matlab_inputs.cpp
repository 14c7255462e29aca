// Writes the input rows of the MATLAB blocks: the grid's X text once per column
// with its Y texts from one table, or any points by their six-decimal values.
#include "writers/fast/fast_matlab_inputs.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "pattern_format/matlab_format.hpp"
#include "sets/grid_axis.hpp"
#include "sets/grid_walk.hpp"
#include "sets/point_codes.hpp"
#include "text/axis_texts.hpp"
#include "text/number_text.hpp"
#include "writers/fast/fast_matlab_layout.hpp"

// The six-decimal values serve where a block's points are all test points.

namespace matlab {
namespace {

// Writes one row of values, each followed by a blank; codes, where the points
// bring them, spare finding them again.
char* writeValueRow(char* out, const double* values, const std::uint32_t* codes, int count) {
    std::uint32_t found[kBlockPatterns];
    std::uint32_t millionths[kBlockPatterns];
    if (!(kUnitTextWorks && rowMillionths(values, codes, count, found, millionths))) {
        for (int k = 0; k < count; ++k) {
            out = writeFixed6Unit(out, values[k]);
            *out++ = matlab_format::kBlank;
        }
        return out;
    }
    for (int k = 0; k < count; ++k, out += 9) {
        const std::uint64_t text = unitText(millionths[k]);
        std::memcpy(out, &text, 8);
        out[8] = matlab_format::kBlank;
    }
    return out;
}

}  // namespace

void writePointInputBlocks(TextSink& file, PointBlocks& blocks, int n, int first, int end) {
    forEachBlock(file, n, first, end, [&](const Block& block) {
        const PointBlock points = blocks.next(block.size());
        char* out = file.reserve(kValueRowRoom);
        out = writeBlockOpening(out, matlab_format::kInputLetter, block.number);
        out = writeValueRow(out, points.x, points.xCodes, points.count);
        file.commit(separator(matlab_format::endRule(block)).put(out));
        out = file.reserve(kValueRowRoom);
        out = writeValueRow(out, points.y, points.yCodes, points.count);
        file.commit(kBlockEnd.put(out));
    });
}

bool GridInputBlocks::prepare(const GridColumns& columns) {
    columns_ = &columns;
    return yTexts_.build(columns.ys, matlab_format::kValueEnd);
}

// A block is cut where it crosses from one column to the next.
void GridInputBlocks::write(TextSink& file, int first, int end) const {
    const int ny = columns_->grid.ny;
    const int n = columns_->grid.nx * ny;
    ColumnWalk walk(*columns_, blockAt(first, n).start);
    const std::size_t yLength = yTexts_.sharedLength();
    TextCell xText;
    // Grid values stay within rounding of [0, 1], so their text fits a cell;
    // any other value is formatted where it goes.
    bool xFits = fixedCell(xText, walk.x(), matlab_format::kValueEnd);
    forEachBlock(file, n, first, end, [&](const Block& block) {
        // Both rows at once: with cells they take a tenth of this.
        char* out = file.reserve(2 * kValueRowRoom);
        out = writeBlockOpening(out, matlab_format::kInputLetter, block.number);
        const int blockRow = walk.row();
        for (int left = block.size(); left > 0;) {
            const int run = std::min(left, walk.rowsLeft());
            if (xFits) {
                const std::size_t xLength = xText.size();
                for (int k = 0; k < run; ++k, out += xLength) std::memcpy(out, xText.bytes, 16);
            } else {
                const double x = walk.x();
                for (int k = 0; k < run; ++k) {
                    out = writeFixed6(out, x);
                    *out++ = matlab_format::kBlank;
                }
            }
            left -= run;
            // Past the last column there is no X value to take.
            if (walk.advance(run)) {
                xFits = walk.column() < columns_->grid.nx && fixedCell(xText, walk.x(), matlab_format::kValueEnd);
            }
        }
        out = separator(matlab_format::endRule(block)).put(out);
        for (int k = blockRow, left = block.size(); left > 0;) {
            const int run = std::min(left, ny - k);
            if (yLength != 0) {
                std::memcpy(out, yTexts_.joined() + static_cast<std::size_t>(k) * yLength, run * yLength);
                out += run * yLength;
            } else {
                for (int r = 0; r < run; ++r) out = yTexts_.text(k + r).put(out);
            }
            left -= run;
            k = k + run == ny ? 0 : k + run;
        }
        file.commit(kBlockEnd.put(out));
    });
}

}  // namespace matlab
