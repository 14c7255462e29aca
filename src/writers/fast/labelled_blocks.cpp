// Draws the blocks' points from their seed, the grid's axis tables or its walk,
// and labels them from the membership masks, or row by row past a mask's reach.
#include "writers/fast/labelled_blocks.hpp"

#include <algorithm>
#include <optional>

#include "membership/membership.hpp"
#include "sets/point_blocks.hpp"
#include "sets/point_codes.hpp"

LabelledBlocks::LabelledBlocks(const GridPoints& grid, const Membership& membership)
    : membership_(membership), grid_(true), gridPoints_(grid) {
    anyStart_ = xs_.build(grid.nx) && ys_.build(grid.ny);
    yTexted_ = anyStart_ && yTexts_.build(ys_, "");
    if (anyStart_) {
        // The X values rise from 0: the last has the longest text.
        char text[kMaxFixedLength];
        xTextsShort_ = writeFixed6(text, xs_[grid.nx - 1]) - text == kUnitTextLength;
    }
}

LabelledBlocks::LabelledBlocks(const DrawnPoints& points, const Membership& membership)
    : membership_(membership), drawn_(points), anyStart_(points.anyStart()) {}

void LabelledBlocks::forEach(int begin, int end, const Visit& visit) const {
    constexpr int kBlock = LabelledBlock::kBlock;
    const int polygons = membership_.polygons();
    // Up to kMaxBlock points, as PointBlocks hands them out.
    static_assert(kBlock <= PointBlocks::kMaxBlock);
    std::optional<PointBlocks> walked;
    if (grid_ && !anyStart_) walked.emplace(gridPoints_);
    std::optional<PointBlocks> drawn;
    if (!grid_) drawn.emplace(drawn_, begin);
    unsigned char inside[LabelledBlock::kTabledPolygons * kBlock];
    const bool tabled = polygons <= LabelledBlock::kTabledPolygons;
    double x[kBlock];
    double y[kBlock];
    std::uint32_t codes[2][kBlock];
    std::uint32_t millionths[2][kBlock];
    const TextCell* yTexts[kBlock];
    // Keeps the runs of the grid column last labelled.
    ColumnRun runs[LabelledBlock::kTabledPolygons];
    int runsColumn = -1;
    unsigned masks[kBlock];
    const bool masked = polygons <= Membership::kMaskPolygons;
    // Steps by the block just labelled, so that a set's last block does not
    // step past the largest int.
    for (int start = begin, count; start < end; start += count) {
        count = std::min(kBlock, end - start);
        PointBlock block{x, y, count};
        LabelledBlock labelled{x, y, count, tabled ? inside : nullptr, &membership_};
        if (walked) {
            block = walked->next(count);
        } else if (grid_) {
            // One division per block; the rest walks the rows.
            int column = start / gridPoints_.ny;
            int row = start - column * gridPoints_.ny - 1;
            for (int k = 0; k < count; ++k) {
                if (++row == gridPoints_.ny) {
                    row = 0;
                    ++column;
                }
                x[k] = xs_[column];
                y[k] = ys_[row];
                if (yTexted_) yTexts[k] = &yTexts_.text(row);
                if (!tabled) continue;
                // Each column's runs once: they hold exactly the rows InternoPol accepts.
                if (column != runsColumn) {
                    membership_.columnRuns(x[k], ys_, runs);
                    runsColumn = column;
                }
                unsigned mask = 0;
                for (int p = 0; p < polygons; ++p) {
                    const bool in = runs[p].begin <= row && row < runs[p].end;
                    inside[p * kBlock + k] = static_cast<unsigned char>(in);
                    if (masked) mask |= static_cast<unsigned>(in) << p;
                }
                masks[k] = mask;
            }
            if (yTexted_) labelled.yTexts = yTexts;
        } else {
            block = drawn->next(count);
            // Drawn points bring their codes; given ones have theirs found.
            const std::uint32_t* xCodes = block.xCodes;
            const std::uint32_t* yCodes = block.yCodes;
            if (kUnitTextWorks && rowMillionths(block.x, xCodes, count, codes[0], millionths[0]) &&
                rowMillionths(block.y, yCodes, count, codes[1], millionths[1])) {
                block.xCodes = xCodes;
                block.yCodes = yCodes;
                labelled.xMillionths = millionths[0];
                labelled.yMillionths = millionths[1];
            }
        }
        labelled.x = block.x;
        labelled.y = block.y;
        const bool labelledByRuns = grid_ && !walked;
        if (labelledByRuns || !tabled) {
            // Done above, or asked for as written.
        } else if (masked) {
            // The outputs are read from the masks alone (see insideAt).
            membership_.masks(block, masks);
        } else {
            for (int p = 0; p < polygons; ++p) membership_.row(p, block, inside + p * kBlock);
        }
        if (masked && tabled) labelled.masks = masks;
        visit(labelled);
    }
}

bool LabelledBlocks::segmented() const {
    return grid_ && anyStart_ && yTexted_ && yTexts_.sharedLength() == kUnitTextLength && xTextsShort_ &&
           membership_.polygons() <= Membership::kMaskPolygons;
}

void LabelledBlocks::forEachSegment(int begin, int end, const std::function<void(const GridSegment& segment)>& visit) const {
    const int polygons = membership_.polygons();
    const int ny = gridPoints_.ny;
    ColumnRun runs[Membership::kMaskPolygons];
    // Where a polygon's run begins or ends in the column, and the range's ends.
    int cuts[2 * Membership::kMaskPolygons + 2];
    for (int k = begin; k < end;) {
        const int column = k / ny;
        const int from = k - column * ny;
        const int to = std::min(ny, from + (end - k));
        membership_.columnRuns(xs_[column], ys_, runs);
        int cutCount = 0;
        cuts[cutCount++] = from;
        cuts[cutCount++] = to;
        for (int p = 0; p < polygons; ++p) {
            for (const int cut : {runs[p].begin, runs[p].end}) {
                if (cut > from && cut < to) cuts[cutCount++] = cut;
            }
        }
        std::sort(cuts, cuts + cutCount);
        for (int c = 0; c + 1 < cutCount; ++c) {
            if (cuts[c + 1] == cuts[c]) continue;
            unsigned mask = 0;
            for (int p = 0; p < polygons; ++p) {
                mask |= static_cast<unsigned>(runs[p].begin <= cuts[c] && cuts[c] < runs[p].end) << p;
            }
            visit(GridSegment{xs_[column], cuts[c], cuts[c + 1] - cuts[c], mask});
        }
        k += to - from;
    }
}
