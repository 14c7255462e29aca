// Writes the target rows of the MATLAB blocks: it takes a block's memberships
// as one mask a pattern where the polygons fit one, else as a row per polygon.
#include "writers/fast/fast_matlab_targets.hpp"

#include <algorithm>

#include "pattern_format/matlab_format.hpp"
#include "text/number_text.hpp"

namespace matlab {
namespace {

using Masks = unsigned[kBlockPatterns];

const TextCell& rowEndOf(const Block& block, Variant variant) {
    return separator(variant == Variant::Training ? matlab_format::endRule(block) : matlab_format::startRule(block));
}
const TextCell& blockEndOf(Variant variant) {
    return variant == Variant::Training ? kTrainingTargetBlockEnd : kBlockEnd;
}

// Writes the block's statement from masks: bit p of masks[k] is polygon p's
// output for pattern k, and a pattern of no polygon has the mask 0.
void writeMaskedBlock(TextSink& file, const Block& block, const unsigned* masks, int polygons, Variant variant) {
    const int count = block.size();
    char* out = file.reserve(kStatementRoom);
    file.commit(writeBlockOpening(out, matlab_format::kTargetLetter, block.number));
    const TextCell& rowEnd = rowEndOf(block, variant);
    unsigned char bytes[kBlockPatterns];
    for (int p = 0; p < polygons; p += 8) {
        // Packs eight polygons' bits a byte, for the rows written from them.
        for (int k = 0; k < count; ++k) bytes[k] = static_cast<unsigned char>(masks[k] >> p);
        for (int bit = 0; bit < 8 && p + bit < polygons; ++bit) {
            out = file.reserve(kDigitRowRoom);
            out = writeMaskBitRow(out, bytes, count, bit);
            file.commit(rowEnd.put(out));
        }
    }
    for (int k = 0; k < count; ++k) bytes[k] = static_cast<unsigned char>(masks[k] == 0);
    out = file.reserve(kDigitRowRoom);
    out = writeDigitRow(out, bytes, count);
    file.commit(blockEndOf(variant).put(out));
}

// Writes the block's statement labelled row by row, for more polygons than a
// mask holds.
void writeRowsBlock(TextSink& file, const Block& block, const PointBlock& points, const Membership& membership,
                    Variant variant) {
    const int count = block.size();
    char* out = file.reserve(kStatementRoom);
    file.commit(writeBlockOpening(out, matlab_format::kTargetLetter, block.number));
    const TextCell& rowEnd = rowEndOf(block, variant);
    unsigned char none[kBlockPatterns];
    std::fill_n(none, count, 1);
    unsigned char inside[kBlockPatterns];
    for (int p = 0; p < membership.polygons(); ++p) {
        membership.row(p, points, inside);
        for (int k = 0; k < count; ++k) none[k] &= static_cast<unsigned char>(inside[k] ^ 1);
        out = file.reserve(kDigitRowRoom);
        out = writeDigitRow(out, inside, count);
        file.commit(rowEnd.put(out));
    }
    out = file.reserve(kDigitRowRoom);
    out = writeDigitRow(out, none, count);
    file.commit(blockEndOf(variant).put(out));
}

// Writes the block's statement from its rows: inside[p * kBlockPatterns + k] is
// polygon p's output for pattern k, none[k] the no-polygon output.
void writeRowBlock(TextSink& file, const Block& block, const unsigned char* inside, const unsigned char* none,
                   int polygons, Variant variant) {
    const int count = block.size();
    char* out = file.reserve(kStatementRoom);
    file.commit(writeBlockOpening(out, matlab_format::kTargetLetter, block.number));
    const TextCell& rowEnd = rowEndOf(block, variant);
    for (int p = 0; p < polygons; ++p) {
        out = file.reserve(kDigitRowRoom);
        out = writeDigitRow(out, inside + p * kBlockPatterns, count);
        file.commit(rowEnd.put(out));
    }
    out = file.reserve(kDigitRowRoom);
    out = writeDigitRow(out, none, count);
    file.commit(blockEndOf(variant).put(out));
}

}  // namespace

// A block is cut where it crosses from one column to the next; each column's
// runs are found once, when the blocks reach it, and each polygon's row is
// filled a run at a time.
void GridTargetBlocks::write(TextSink& file, int first, int end) const {
    const int polygons = membership_.polygons();
    const bool byRuns = polygons <= Membership::kMaskPolygons;
    const int n = columns_.grid.nx * columns_.grid.ny;
    ColumnWalk walk(columns_, blockAt(first, n).start);
    ColumnRun runs[Membership::kMaskPolygons];
    int runsColumn = -1;
    unsigned char inside[Membership::kMaskPolygons * kBlockPatterns];
    unsigned char none[kBlockPatterns];
    forEachBlock(file, n, first, end, [&](const Block& block) {
        double x[kBlockPatterns];
        double y[kBlockPatterns];
        if (byRuns) std::fill_n(inside, polygons * kBlockPatterns, 0);
        std::fill_n(none, block.size(), 1);
        for (int k = 0; k < block.size();) {
            // Patterns k .. k + piece - 1 of the block are rows j .. j + piece - 1 of the column.
            const int piece = std::min(block.size() - k, walk.rowsLeft());
            const int j = walk.row();
            if (byRuns) {
                if (runsColumn != walk.column()) {
                    membership_.columnRuns(walk.x(), columns_.ys, runs);
                    runsColumn = walk.column();
                }
                for (int p = 0; p < polygons; ++p) {
                    const int from = std::max(j, runs[p].begin);
                    const int to = std::min(j + piece, runs[p].end);
                    if (from >= to) continue;
                    std::fill_n(inside + p * kBlockPatterns + k + (from - j), to - from, 1);
                    std::fill_n(none + k + (from - j), to - from, 0);
                }
            } else {
                for (int r = 0; r < piece; ++r) {
                    x[k + r] = walk.x();
                    y[k + r] = columns_.ys[j + r];
                }
            }
            k += piece;
            walk.advance(piece);
        }
        if (byRuns) {
            writeRowBlock(file, block, inside, none, polygons, Variant::Training);
        } else {
            writeRowsBlock(file, block, PointBlock{x, y, block.size()}, membership_, Variant::Training);
        }
    });
}

void writePointTargetBlocks(TextSink& file, PointBlocks& blocks, int n, int first, int end,
                            const Membership& membership, Variant variant) {
    const int polygons = membership.polygons();
    forEachBlock(file, n, first, end, [&](const Block& block) {
        const PointBlock points = blocks.next(block.size());
        if (polygons <= Membership::kMaskPolygons) {
            Masks masks;
            membership.masks(points, masks);
            writeMaskedBlock(file, block, masks, polygons, variant);
        } else {
            writeRowsBlock(file, block, points, membership, variant);
        }
    });
}

}  // namespace matlab
