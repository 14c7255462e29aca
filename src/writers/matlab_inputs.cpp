// The input rows of the MATLAB blocks: the grid's X text once per column and
// its Y texts from one table, or any points by their six-decimal values where
// a block's are all test points.
#include "writers/matlab_inputs.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "sets/grid_axis.hpp"
#include "sets/grid_walk.hpp"
#include "sets/point_codes.hpp"
#include "text/axis_texts.hpp"
#include "text/unit_text.hpp"
#include "writers/matlab_layout.hpp"

namespace matlab {
namespace {

// One row of values, each followed by a blank; coded tells whether codes
// holds the values' codes.
char* writeValueRow(char* out, const double* values, int count, std::uint32_t* codes, bool& coded) {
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

}  // namespace

void writePointInputBlocks(PatternFile& file, PointBlocks& blocks, int n, unsigned char* flags,
                           const Membership* keep) {
    forEachBlock(n, [&](const Block& block) {
        PointBlock points = blocks.next(block.size());
        std::uint32_t xCodes[kBlockPatterns];
        std::uint32_t yCodes[kBlockPatterns];
        bool xCoded;
        bool yCoded;
        char* out = file.reserve(kValueRowRoom);
        out = writeBlockOpening(out, 'P', block.number);
        out = writeValueRow(out, points.x, points.count, xCodes, xCoded);
        file.commit(separator(block.end).put(out));
        out = file.reserve(kValueRowRoom);
        out = writeValueRow(out, points.y, points.count, yCodes, yCoded);
        file.commit(kBlockEnd.put(out));
        if (keep == nullptr) {
            std::fill_n(flags + block.start, block.size(), 1);
            return;
        }
        if (xCoded && yCoded) {
            points.xCodes = xCodes;
            points.yCodes = yCodes;
        }
        unsigned masks[kBlockPatterns];
        keep->masks(points, masks);
        // Locals, so that the byte stores cannot be taken to change them.
        unsigned char* const blockFlags = flags + block.start;
        const int count = block.size();
        for (int k = 0; k < count; ++k) blockFlags[k] = static_cast<unsigned char>(masks[k]);
    });
}

// A block is cut where it crosses from one column to the next.
bool writeGridInputBlocks(PatternFile& file, const GridPoints& grid, unsigned char* flags) {
    GridAxis ys;
    AxisTexts yTexts;
    if (!ys.build(grid.ny) || !yTexts.build(ys, " ")) return false;
    const int ny = grid.ny;
    const std::size_t yLength = yTexts.sharedLength();
    AxisWalk x(grid.nx);
    TextCell xText;
    // Grid values stay within rounding of [0, 1], so their text fits a cell;
    // any other value is formatted where it goes.
    bool xFits = fixedCell(xText, x.value(), " ");
    int j = 0;  // Y index of the block's next pattern
    forEachBlock(grid.nx * grid.ny, [&](const Block& block) {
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
                    out = writeFixed6(out, x.value());
                    *out++ = ' ';
                }
            }
            left -= run;
            j += run;
            if (j == ny) {
                j = 0;
                x.advance();
                xFits = fixedCell(xText, x.value(), " ");
            }
        }
        std::fill_n(flags + block.start, block.size(), 1);
        out = separator(block.end).put(out);
        for (int k = blockJ, left = block.size(); left > 0;) {
            const int run = std::min(left, ny - k);
            if (yLength != 0) {
                std::memcpy(out, yTexts.joined() + static_cast<std::size_t>(k) * yLength, run * yLength);
                out += run * yLength;
            } else {
                for (int r = 0; r < run; ++r) out = yTexts.text(k + r).put(out);
            }
            left -= run;
            k = k + run == ny ? 0 : k + run;
        }
        file.commit(kBlockEnd.put(out));
    });
    return true;
}

}  // namespace matlab
