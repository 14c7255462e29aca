// Classifies the cells against every line, coarse cells first, and looks
// points up by their coordinates or their codes.
#include "membership/cell_table.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "polygons/edge_lines.hpp"

namespace {

// Crosses also covers a rectangle too near the threshold to decide, so it means "test the points".
enum class Verdict { AcceptsAll, RejectsAll, Crosses };

// Returns what one line says of every point of [x0, x1] x [y0, y1].
Verdict lineVerdict(const Retta& line, double x0, double x1, double y0, double y1) {
    if (line.lato != 1 && line.lato != -1) return Verdict::AcceptsAll;
    const long double side = line.lato;
    // A value linear in x and y has its least and greatest at corners, so four evaluations bound
    // the whole rectangle.
    const long double corners[4] = {side * lineValue(line, x0, y0), side * lineValue(line, x0, y1),
                                    side * lineValue(line, x1, y0), side * lineValue(line, x1, y1)};
    const long double low = std::min(std::min(corners[0], corners[1]), std::min(corners[2], corners[3]));
    const long double high = std::max(std::max(corners[0], corners[1]), std::max(corners[2], corners[3]));
    // The allowance for rounding grows with the line's coefficients; the 2^-90 term keeps it above
    // zero when they all vanish.
    const long double rounding =
        std::ldexp(static_cast<long double>(std::fabs(line.a)) + std::fabs(line.b) + std::fabs(line.c), -60) +
        std::ldexp(1.0L, -90);
    const long double tolerance = kBorderTolerance;
    // Accepting reaches down to -tolerance, not to 0. Within twice the rounding of that threshold
    // neither shortcut is taken, and the verdict falls through to Crosses.
    if (low > -tolerance + 2 * rounding) return Verdict::AcceptsAll;
    if (high < -tolerance - 2 * rounding) return Verdict::RejectsAll;
    return Verdict::Crosses;
}

}  // namespace

bool CellTable::build(PolygonView polygons, const ManyEdgeCells& many) {
    polygons_ = 0;
    compact_ = false;
    constexpr auto kCount = static_cast<std::size_t>(kCells) * kCells;
    if (polygons.count > kMaxPolygons || !cells_.allocate(kCount)) return false;
    std::memset(cells_.get(), 0, sizeof(std::uint16_t) * kCount);
    int p = 0;
    for (const Poligono* polygon = polygons.head; polygon != nullptr && p < polygons.count;
         polygon = polygon->next, ++p) {
        if (many.holds(p)) {
            copyCells(many, p);
            continue;
        }
        for (int coarseX = 0; coarseX < kCells / kCoarse; ++coarseX) {
            for (int coarseY = 0; coarseY < kCells / kCoarse; ++coarseY) classify(polygon, p, coarseX, coarseY);
        }
    }
    polygons_ = polygons.count;
    compact_ = polygons.count <= kMaxCompactPolygons && compactCells_.allocate(kCount);
    for (std::size_t i = 0; compact_ && i < kCount; ++i) {
        compactCells_[i] = static_cast<std::uint8_t>((cells_[i] & 0xff) | (cells_[i] >> 8) << 4);
    }
    return true;
}

// Copies the cells of a polygon of many edges, which it classified square by
// square on its own.
void CellTable::copyCells(const ManyEdgeCells& many, int p) {
    // Polygon p owns two bits of a cell, p for inside and p + 8 for test, and at most one of them
    // is set: polygon 2 uses 0x0004 or 0x0400.
    const auto inside = static_cast<std::uint16_t>(1u << p);
    const auto test = static_cast<std::uint16_t>(1u << (p + 8));
    for (int i = 0; i < kCells; ++i) {
        for (int j = 0; j < kCells; ++j) {
            const EdgeTree::Verdict verdict = many.square(p, i, j, kCells);
            if (verdict == EdgeTree::Verdict::Outside) continue;
            cells_[static_cast<std::size_t>(i) * kCells + j] |= verdict == EdgeTree::Verdict::Inside ? inside : test;
        }
    }
}

// A point is inside when every line accepts it, so lines that accept the whole coarse cell need no
// second look in its fine cells.
void CellTable::classify(const Poligono* polygon, int p, int coarseX, int coarseY) {
    const double unit = 1.0 / kCells;
    const int firstX = coarseX * kCoarse;
    const int firstY = coarseY * kCoarse;
    // Lists the lines whose verdict changes inside the coarse cell; the
    // others accept all of it.
    const Retta* crossing[64];
    int crossingCount = 0;
    bool overflow = false;
    for (const Retta* line = polygon->rette; line != nullptr; line = line->next) {
        const Verdict verdict = lineVerdict(*line, firstX * unit, (firstX + kCoarse) * unit, firstY * unit,
                                            (firstY + kCoarse) * unit);
        if (verdict == Verdict::RejectsAll) return;  // outside: the cells keep their zero bits
        if (verdict == Verdict::Crosses) {
            // The loop goes on even when the list is full, because a later line may still reject
            // the whole coarse cell.
            if (crossingCount < 64) {
                crossing[crossingCount++] = line;
            } else {
                overflow = true;  // too many to list: every fine cell is tested
            }
        }
    }
    const auto inside = static_cast<std::uint16_t>(1u << p);
    const auto test = static_cast<std::uint16_t>(1u << (p + 8));
    for (int i = firstX; i < firstX + kCoarse; ++i) {
        for (int j = firstY; j < firstY + kCoarse; ++j) {
            std::uint16_t& cell = cells_[static_cast<std::size_t>(i) * kCells + j];
            if (overflow) {
                cell |= test;
                continue;
            }
            Verdict cellVerdict = Verdict::AcceptsAll;
            for (int l = 0; l < crossingCount && cellVerdict != Verdict::RejectsAll; ++l) {
                const Verdict verdict = lineVerdict(*crossing[l], i * unit, (i + 1) * unit, j * unit, (j + 1) * unit);
                // A crossing is kept when later lines accept, but a later rejection replaces it
                // and ends the loop.
                if (verdict != Verdict::AcceptsAll) cellVerdict = verdict;
            }
            if (cellVerdict == Verdict::AcceptsAll) cell |= inside;
            if (cellVerdict == Verdict::Crosses) cell |= test;
        }
    }
}

// Returns how far a polygon's test bit lies above its inside bit, 4 or 8, which the caller needs
// to read the cells.
int CellTable::lookUp(const PointBlock& block, unsigned* cells) const {
    if (block.xCodes != nullptr) {
        // A code's high bits are its cell: floor(256 x) = code >> 23.
        constexpr int shift = 31 - kCellBits;
        // Codes are not range-checked here: they must be below 2^31 for the index to stay in the
        // table. Code 2^30 gives 2^30 >> 23 = 128, the middle column.
        if (compact_) {
            for (int k = 0; k < block.count; ++k) {
                cells[k] = compactCells_[static_cast<std::size_t>(block.xCodes[k] >> shift) * kCells +
                                         (block.yCodes[k] >> shift)];
            }
            return 4;
        }
        for (int k = 0; k < block.count; ++k) {
            cells[k] = cells_[static_cast<std::size_t>(block.xCodes[k] >> shift) * kCells + (block.yCodes[k] >> shift)];
        }
        return 8;
    }
    // One bit per polygon: three polygons give 7, which shifted by 8 is 0x700, the test bit of
    // each.
    const unsigned all = (1u << polygons_) - 1;
    const int testShift = compact_ ? 4 : 8;
    // This loop only loads, so that many loads are under way at once.
    for (int k = 0; k < block.count; ++k) {
        const double x = block.x[k];
        const double y = block.y[k];
        // Cell i holds the X values whose floor(256 x) is i, exactly.
        const bool inSquare = x >= 0 && x < 1 && y >= 0 && y < 1;
        const auto i = static_cast<std::size_t>(inSquare ? static_cast<int>(x * kCells) : 0);
        const auto j = static_cast<std::size_t>(inSquare ? static_cast<int>(y * kCells) : 0);
        const unsigned cell = compact_ ? compactCells_[i * kCells + j] : cells_[i * kCells + j];
        // The cells say nothing of points off the unit square, so there every polygon is marked
        // for testing.
        cells[k] = inSquare ? cell : all << testShift;
    }
    return testShift;
}
