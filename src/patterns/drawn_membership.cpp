/*
 * Decides which polygons contain each point, agreeing with InternoPol but calling it only where
 * cheaper arithmetic leaves doubt. build() must succeed first: it flattens each polygon's lines
 * into lines_ and, for few polygons, fills a table of cells over the unit square. masks() and
 * masksOfCodes() look points up in that table and pass the results to settle(), which sends the
 * doubtful polygons through insideOne(). test() handles one polygon from its lines alone and needs
 * no table.
 */
#include "patterns/drawn_membership.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "patterns/edge_lines.hpp"

// Keeps pointers into the caller's list, so the polygons must outlive this object. Fails when
// memory is short or the list holds fewer than the given number of polygons; a longer list is cut
// at that number. A failed table allocation is no failure: tabled() stays false and test() still
// works.
bool DrawnMembership::build(const Poligono* head, int polygons) {
    int lineCount = 0;
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next) {
        for (const Retta* line = polygon->rette; line != nullptr; line = line->next) ++lineCount;
    }
    if (!lines_.allocate(lineCount) || !first_.allocate(polygons + 1) || !polygons_.allocate(polygons)) return false;
    int p = 0;
    int l = 0;
    for (const Poligono* polygon = head; polygon != nullptr && p < polygons; polygon = polygon->next, ++p) {
        polygons_[p] = polygon;
        first_[p] = l;
        for (const Retta* line = polygon->rette; line != nullptr; line = line->next, ++l) {
            const double side = line->lato == 1 ? 1.0 : -1.0;
            // The margin scales with the coefficients: a = 0.6, b = 0.8, c = -0.5 sum to 1.9,
            // which gives about 1.7e-15, tiny beside the tolerance.
            const double margin =
                std::ldexp(std::fabs(line->a) + std::fabs(line->b) + std::fabs(line->c), -50) + std::ldexp(1.0, -80);
            // InternoPol rejects on neither side unless lato is +1 or -1.
            const bool usual = line->lato == 1 || line->lato == -1;
            // With infinite limits neither comparison can hold, so a polygon with such a line is
            // never accepted by the double-precision pass and its points go on to InternoPol.
            lines_[l] = {side * line->a, side * line->b, side * line->c,
                         usual ? -kBorderTolerance + margin : INFINITY,
                         usual ? -kBorderTolerance - margin : -INFINITY};
        }
    }
    // The closing entry lets the last polygon's lines end at first_[p + 1] like the others.
    first_[p] = l;
    if (p != polygons) return false;
    polygonCount_ = polygons;
    tabled_ = false;
    compact_ = false;
    if (polygons <= kMaxTabledPolygons && cells_.allocate(static_cast<std::size_t>(kCells) * kCells)) {
        buildTable(polygons);
        tabled_ = true;
        compact_ = polygons <= kMaxCompactPolygons && compactCells_.allocate(static_cast<std::size_t>(kCells) * kCells);
        for (std::size_t i = 0; compact_ && i < static_cast<std::size_t>(kCells) * kCells; ++i) {
            // Moves the test bits down from bit 8 to bit 4: 0x0201 (inside polygon 0, test polygon
            // 1) becomes 0x21. This loses nothing only because at most 4 polygons use either half.
            compactCells_[i] = static_cast<std::uint8_t>((cells_[i] & 0xff) | (cells_[i] >> 8) << 4);
        }
    }
    return true;
}

namespace {

enum class Verdict { AcceptsAll, RejectsAll, Crosses };

// What one line says of every point of [x0, x1] x [y0, y1]; the corners are
// exact multiples of 2^-8.
Verdict lineVerdict(const Retta& line, double x0, double x1, double y0, double y1) {
    if (line.lato != 1 && line.lato != -1) return Verdict::AcceptsAll;
    const long double side = line.lato;
    const long double corners[4] = {side * lineValue(line, x0, y0), side * lineValue(line, x0, y1),
                                    side * lineValue(line, x1, y0), side * lineValue(line, x1, y1)};
    // The line's value is linear in x and y, so its extremes over the rectangle lie at corners and
    // these four values bound every point between them.
    const long double low = std::min(std::min(corners[0], corners[1]), std::min(corners[2], corners[3]));
    const long double high = std::max(std::max(corners[0], corners[1]), std::max(corners[2], corners[3]));
    const long double rounding =
        std::ldexp(static_cast<long double>(std::fabs(line.a)) + std::fabs(line.b) + std::fabs(line.c), -60) +
        std::ldexp(1.0L, -90);
    const long double tolerance = kBorderTolerance;
    if (low > -tolerance + 2 * rounding) return Verdict::AcceptsAll;
    if (high < -tolerance - 2 * rounding) return Verdict::RejectsAll;
    return Verdict::Crosses;
}

}  // namespace

// Sets polygon p's bits in one coarse cell of 16 x 16 fine cells. Lines are first judged on the
// whole coarse cell, so the fine cells need only those that cross it. With coarseX = 3 the fine
// columns are 48 to 63, x from 0.1875 to 0.25. The cells must be zero beforehand, as bits are only
// or-ed in.
void DrawnMembership::classify(int p, int coarseX, int coarseY) {
    const Poligono* polygon = polygons_[p];
    const double unit = 1.0 / kCells;
    const int firstX = coarseX * kCoarse;
    const int firstY = coarseY * kCoarse;
    // The lines whose verdict changes inside the coarse cell; the others
    // accept all of it.
    const Retta* crossing[64];
    int crossingCount = 0;
    bool overflow = false;
    for (const Retta* line = polygon->rette; line != nullptr; line = line->next) {
        const Verdict verdict = lineVerdict(*line, firstX * unit, (firstX + kCoarse) * unit, firstY * unit,
                                            (firstY + kCoarse) * unit);
        if (verdict == Verdict::RejectsAll) return;  // outside: the cells keep their zero bits
        if (verdict == Verdict::Crosses) {
            if (crossingCount < 64) {
                crossing[crossingCount++] = line;
            } else {
                // The loop goes on after an overflow because a later line may still reject the
                // whole coarse cell. Otherwise all its fine cells are marked for testing, which
                // costs time but cannot change a verdict.
                overflow = true;
            }
        }
    }
    // Polygon 2 gets bit 2 for inside and bit 10 for test; p stays below 8, so both fit in 16
    // bits.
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
            // One rejecting line settles the cell, but a crossing one does not: the search
            // continues, since a later line may reject the cell outright. An accepting line never
            // overwrites an earlier Crosses.
            for (int l = 0; l < crossingCount && cellVerdict != Verdict::RejectsAll; ++l) {
                const Verdict verdict = lineVerdict(*crossing[l], i * unit, (i + 1) * unit, j * unit, (j + 1) * unit);
                if (verdict != Verdict::AcceptsAll) cellVerdict = verdict;
            }
            if (cellVerdict == Verdict::AcceptsAll) cell |= inside;
            if (cellVerdict == Verdict::Crosses) cell |= test;
        }
    }
}

void DrawnMembership::buildTable(int polygons) {
    std::memset(cells_.get(), 0, sizeof(std::uint16_t) * kCells * kCells);
    for (int p = 0; p < polygons; ++p) {
        for (int coarseX = 0; coarseX < kCells / kCoarse; ++coarseX) {
            for (int coarseY = 0; coarseY < kCells / kCoarse; ++coarseY) classify(p, coarseX, coarseY);
        }
    }
}

// Requires tabled(), as the cells are read without a check.
void DrawnMembership::masks(const double* x, const double* y, int count, unsigned* masks) const {
    const unsigned all = (1u << polygonCount_) - 1;
    // The cells first, in a loop of loads alone so that many are under way
    // at once; then the points near borders.
    for (int k = 0; k < count; ++k) {
        // Cell i holds the X values whose floor(256 x) is i, exactly.
        const bool inSquare = x[k] >= 0 && x[k] < 1 && y[k] >= 0 && y[k] < 1;
        // A point outside the square, or a NaN, reads cell 0 harmlessly and drops the result;
        // casting its own coordinate could give an index outside the table.
        const int i = inSquare ? static_cast<int>(x[k] * kCells) : 0;
        const int j = inSquare ? static_cast<int>(y[k] * kCells) : 0;
        const unsigned cell = cells_[static_cast<std::size_t>(i) * kCells + j];
        // Outside the square every polygon is flagged for testing and none as inside: three
        // polygons give 0x700.
        masks[k] = inSquare ? cell : all << 8;
    }
    settle(x, y, count, masks, 8);
}

void DrawnMembership::masksOfCodes(const std::uint32_t* xCodes, const std::uint32_t* yCodes, const double* x,
                                   const double* y, int count, unsigned* masks) const {
    // Dropping 23 bits of a code x * 2^31 leaves floor(256 x): 0.75 has the code 1610612736 and
    // lands in cell 192. Codes must be below 2^31, or the index leaves the table.
    constexpr int shift = 31 - kCellBits;
    if (compact_) {
        for (int k = 0; k < count; ++k) {
            masks[k] = compactCells_[static_cast<std::size_t>(xCodes[k] >> shift) * kCells + (yCodes[k] >> shift)];
        }
        settle(x, y, count, masks, 4);
        return;
    }
    for (int k = 0; k < count; ++k) {
        masks[k] = cells_[static_cast<std::size_t>(xCodes[k] >> shift) * kCells + (yCodes[k] >> shift)];
    }
    settle(x, y, count, masks, 8);
}

namespace {

// Bit k set where cells[k] >= firstTest, for count <= 64 cells. Found
// without a branch on each cell: those near a border are few and fall at
// random, and a branch on every cell costs more than the cells themselves.
std::uint64_t borderBits(const unsigned* cells, int count, unsigned firstTest) {
    std::uint64_t bits = 0;
    int k = 0;
#if defined(__SSE2__)
    // The cells hold 16 bits, so a signed comparison does.
    const __m128i below = _mm_set1_epi32(static_cast<int>(firstTest - 1));
    for (; k + 4 <= count; k += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + k));
        const int marks = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(four, below)));
        // Each group of four yields four bits, placed at its first index. With firstTest = 16 the
        // cells 3, 0x21, 0, 0x10 mark bits 1 and 3.
        bits |= static_cast<std::uint64_t>(marks) << k;
    }
#endif
    for (; k < count; ++k) bits |= static_cast<std::uint64_t>(cells[k] >= firstTest ? 1 : 0) << k;
    return bits;
}

}  // namespace

// Cells in masks[k] to memberships: the polygons flagged for testing are
// tested with InternoPol.
void DrawnMembership::settle(const double* x, const double* y, int count, unsigned* masks, int testShift) const {
    // A cell reaches this value exactly when it has a test bit; smaller cells hold only inside
    // bits, are already the final mask and stay untouched.
    const unsigned firstTest = 1u << testShift;
    for (int start = 0; start < count; start += 64) {
        const int size = std::min(64, count - start);
        for (std::uint64_t border = borderBits(masks + start, size, firstTest); border != 0; border &= border - 1) {
            const int k = start + __builtin_ctzll(border);
            const unsigned cell = masks[k];
            unsigned mask = cell & (firstTest - 1);
            // Each round clears the lowest set bit. For 0x21 with testShift 4, mask starts at 1
            // and only polygon 1 is tested; if the point is inside, the result is 3.
            for (unsigned test = cell >> testShift; test != 0; test &= test - 1) {
                const int p = __builtin_ctz(test);
                if (insideOne(p, x[k], y[k])) mask |= 1u << p;
            }
            masks[k] = mask;
        }
    }
}

// test() for one point: the double-precision lines first, InternoPol only
// when they leave the verdict open.
bool DrawnMembership::insideOne(int p, double x, double y) const {
    // The margins hold only for coordinates within [-1, 1]; other points, NaN included, skip
    // straight to InternoPol.
    if (std::fabs(x) <= 1 && std::fabs(y) <= 1) {
        bool accepted = true;
        for (int l = first_[p]; l < first_[p + 1]; ++l) {
            const Line& line = lines_[l];
            const double s = (line.a * x + line.b * y) + line.c;
            // One sure rejection is final, whatever earlier lines left open.
            if (s < line.rejectBelow) return false;
            accepted = accepted && s > line.acceptAbove;
        }
        if (accepted) return true;
    }
    return InternoPol(polygons_[p], x, y) != 0;
}

// The arrays below hold kMaxPoints entries, so callers must split longer runs.
void DrawnMembership::test(int p, const double* x, const double* y, int count, unsigned char* inside) const {
    // All ones while every line so far has surely accepted the point; any
    // bit once a line surely rejects it.
    std::int64_t accepted[kMaxPoints];
    std::int64_t rejected[kMaxPoints];
    for (int k = 0; k < count; ++k) {
        accepted[k] = std::fabs(x[k]) <= 1 && std::fabs(y[k]) <= 1 ? -1 : 0;
        rejected[k] = 0;
    }
    // Lines outside, points inside, with no early exit: the inner loop stays free of branches and
    // suits vector instructions.
    for (int l = first_[p]; l < first_[p + 1]; ++l) {
        const Line line = lines_[l];
        for (int k = 0; k < count; ++k) {
            const double s = (line.a * x[k] + line.b * y[k]) + line.c;
            // Negating the comparison gives -1 or 0, so the and either keeps the mask or clears it
            // for good.
            accepted[k] &= -static_cast<std::int64_t>(s > line.acceptAbove);
            rejected[k] |= static_cast<std::int64_t>(s < line.rejectBelow);
        }
    }
    for (int k = 0; k < count; ++k) {
        const bool inUnit = std::fabs(x[k]) <= 1 && std::fabs(y[k]) <= 1;
        if (accepted[k] != 0) {
            inside[k] = 1;
        } else if (rejected[k] != 0 && inUnit) {
            // Rejections are gathered for out-of-range points too, where the margin proves
            // nothing, hence the inUnit check.
            inside[k] = 0;
        } else {
            inside[k] = static_cast<unsigned char>(InternoPol(polygons_[p], x[k], y[k]));
        }
    }
}
