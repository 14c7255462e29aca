// Writes the SNNS lines of any set a block of points at a time, the labels from
// the membership masks and the coordinates from the points' six-decimal values.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "pattern_format/snns_format.hpp"
#include "sets/point_codes.hpp"
#include "text/axis_texts.hpp"
#include "text/number_text.hpp"
#include "writers/fast/fast_snns_lines.hpp"
#include "writers/fast/labelled_blocks.hpp"

// The six-decimal values serve where every point of the block is a test
// point; other points are formatted one by one.

namespace {

constexpr int kBlock = 64;

// Returns the label "d d ... d\n" of a membership mask.
std::string labelOf(int polygons, unsigned mask) {
    std::string text;
    for (int p = 0; p < polygons; ++p) {
        text += static_cast<char>('0' | (mask >> p & 1));
        text += snns_format::kBlank;
    }
    text += mask == 0 ? snns_format::kInside : snns_format::kOutside;
    text += snns_format::kLineEnd;
    return text;
}

// Writes every coordinate 8 characters long, from its six-decimal value, so
// that every line of the block has the same length.
void writeCodedLines(TextSink& file, const std::uint32_t* xMillionths, const std::uint32_t* yMillionths,
                     int count, const unsigned* masks, const MaskCells& labels) {
    const std::size_t lineLength = 19 + labels.cell[0].size();
    char* out = file.reserve(static_cast<std::size_t>(count) * lineLength + 16);
    for (int k = 0; k < count; ++k, out += lineLength) {
        const std::uint64_t x = unitText(xMillionths[k]);
        const std::uint64_t y = unitText(yMillionths[k]);
        std::memcpy(out, &x, 8);
        out[8] = snns_format::kBlank;
        std::memcpy(out + 9, &y, 8);
        out[17] = snns_format::kBlank;
        out[18] = snns_format::kBlank;
        std::memcpy(out + 19, labels.cell[masks[k]].bytes, 16);
    }
    file.commit(out);
}

char* writeCoordinates(char* out, double x, double y) {
    out = writeFixed6Unit(out, x);
    *out++ = snns_format::kBlank;
    out = writeFixed6Unit(out, y);
    out[0] = snns_format::kBlank;
    out[1] = snns_format::kBlank;
    return out + 2;
}

void writeFormattedLines(TextSink& file, const PointBlock& block, const unsigned* masks, const MaskCells& labels) {
    char* out = file.reserve(static_cast<std::size_t>(block.count) * (2 * kMaxFixedLength + 3 + 16));
    for (int k = 0; k < block.count; ++k) out = labels.cell[masks[k]].put(writeCoordinates(out, block.x[k], block.y[k]));
    file.commit(out);
}

// Labels longer than a cell, digit by digit from the masks.
void writeLongLines(TextSink& file, const PointBlock& block, const unsigned* masks, int polygons) {
    for (int k = 0; k < block.count; ++k) {
        char* out = file.reserve(2 * kMaxFixedLength + 3 + 2 * Membership::kMaskPolygons + 2);
        out = writeCoordinates(out, block.x[k], block.y[k]);
        for (int p = 0; p < polygons; ++p) {
            *out++ = static_cast<char>('0' | (masks[k] >> p & 1));
            *out++ = snns_format::kBlank;
        }
        *out++ = masks[k] == 0 ? snns_format::kInside : snns_format::kOutside;
        *out++ = snns_format::kLineEnd;
        file.commit(out);
    }
}

// Writes the lines for more polygons than a mask holds, one point and one
// polygon at a time, the digits in pieces that a reserve always grants.
void writeManyPolygonLines(TextSink& file, const PointBlock& block, const Membership& membership) {
    constexpr int kPiece = static_cast<int>(TextSink::kMaxReserve / 2) - 1;
    for (int k = 0; k < block.count; ++k) {
        const PointBlock point{block.x + k, block.y + k, 1};
        char* out = file.reserve(2 * kMaxFixedLength + 3);
        file.commit(writeCoordinates(out, point.x[0], point.y[0]));
        bool none = true;
        for (int first = 0; first < membership.polygons(); first += kPiece) {
            const int last = std::min(membership.polygons(), first + kPiece);
            out = file.reserve(2 * static_cast<std::size_t>(last - first));
            for (int p = first; p < last; ++p) {
                unsigned char inside;
                membership.row(p, point, &inside);
                none = none && inside == 0;
                *out++ = static_cast<char>('0' | inside);
                *out++ = snns_format::kBlank;
            }
            file.commit(out);
        }
        out = file.reserve(2);
        out[0] = none ? snns_format::kInside : snns_format::kOutside;
        out[1] = snns_format::kLineEnd;
        file.commit(out + 2);
    }
}

}  // namespace

void writePointLines(TextSink& file, PointBlocks& blocks, int patterns, const Membership& membership) {
    const int polygons = membership.polygons();
    const std::optional<MaskCells> labels =
        maskCellsOf(polygons, [&](unsigned mask) { return labelOf(polygons, mask); });
    // Steps by the block just written, so that a set's last block does not
    // step past the largest int.
    for (int start = 0, count; start < patterns && !file.stopped(); start += count) {
        count = std::min(kBlock, patterns - start);
        PointBlock block = blocks.next(count);
        if (polygons > Membership::kMaskPolygons) {
            writeManyPolygonLines(file, block, membership);
            continue;
        }
        std::uint32_t xCodes[kBlock];
        std::uint32_t yCodes[kBlock];
        std::uint32_t xMillionths[kBlock];
        std::uint32_t yMillionths[kBlock];
        const bool coded = kUnitTextWorks && unitCodes(block.x, block.count, xCodes, xMillionths) &&
                           unitCodes(block.y, block.count, yCodes, yMillionths);
        if (coded) {
            block.xCodes = xCodes;
            block.yCodes = yCodes;
        }
        unsigned masks[kBlock];
        membership.masks(block, masks);
        if (!labels) {
            writeLongLines(file, block, masks, polygons);
        } else if (coded) {
            writeCodedLines(file, xMillionths, yMillionths, block.count, masks, *labels);
        } else {
            writeFormattedLines(file, block, masks, *labels);
        }
    }
}
