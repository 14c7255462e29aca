// The blocks' points from the stored arrays, the grid's axis tables or its
// walk, and their outputs from the membership masks (or row by row past the
// polygons a mask holds).
#include "writers/labelled_blocks.hpp"

#include <algorithm>
#include <optional>

#include "sets/point_blocks.hpp"

LabelledBlocks::LabelledBlocks(const GridPoints& grid, const Membership& membership)
    : membership_(membership), grid_(true), gridPoints_(grid) {
    // If the X table fails, the Y table is not even tried: the walk in forEach uses neither.
    anyStart_ = xs_.build(grid.nx) && ys_.build(grid.ny);
}

LabelledBlocks::LabelledBlocks(const DrawnPoints& points, const Membership& membership)
    : membership_(membership), stored_(points) {}

void LabelledBlocks::forEach(int begin, int end, const Visit& visit) const {
    constexpr int kBlock = LabelledBlock::kBlock;
    const int polygons = membership_.polygons();
    // Up to kMaxBlock points, as PointBlocks hands them out.
    static_assert(kBlock <= PointBlocks::kMaxBlock);
    // The walker belongs to this call, so concurrent calls share no position; it begins at the
    // grid's first point whatever begin is.
    std::optional<PointBlocks> walked;
    if (grid_ && !anyStart_) walked.emplace(gridPoints_);
    unsigned char inside[LabelledBlock::kTabledPolygons * kBlock];
    const bool tabled = polygons <= LabelledBlock::kTabledPolygons;
    double x[kBlock];
    double y[kBlock];
    for (int start = begin; start < end; start += kBlock) {
        const int count = std::min(kBlock, end - start);
        PointBlock block{x, y, count};
        if (walked) {
            block = walked->next(count);
        } else if (grid_) {
            // Y runs fastest: with ny = 5, pattern 12 is column 2, row 2.
            for (int k = 0; k < count; ++k) {
                x[k] = xs_[(start + k) / gridPoints_.ny];
                y[k] = ys_[(start + k) % gridPoints_.ny];
            }
        } else {
            // Stored points are read in place, leaving x and y unused.
            block = PointBlock{stored_.x + start, stored_.y + start, count};
        }
        if (polygons <= Membership::kMaskPolygons) {
            unsigned masks[kBlock];
            membership_.masks(block, masks);
            for (int p = 0; p < polygons; ++p) {
                // Rows stay kBlock apart even in a short last block, as insideAt expects: polygon
                // 2, pattern 5 is byte 133. A mask of 5 gives polygons 0, 1 and 2 the bytes 1, 0,
                // 1.
                unsigned char* row = inside + p * kBlock;
                for (int k = 0; k < count; ++k) row[k] = static_cast<unsigned char>(masks[k] >> p & 1u);
            }
        } else if (tabled) {
            for (int p = 0; p < polygons; ++p) membership_.row(p, block, inside + p * kBlock);
        }
        // The next block overwrites the table, so visit must not keep these pointers. A null table
        // makes insideAt ask membership point by point.
        visit(LabelledBlock{block.x, block.y, count, tabled ? inside : nullptr, &membership_});
    }
}
