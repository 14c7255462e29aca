// Labels point blocks and grid columns through the fastest path that could be
// had; a polygon's run of a column comes from its edge tree or by bisection.
#include "membership/membership.hpp"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "polygons/edge_lines.hpp"

Membership::Membership(PolygonView polygons, Cells cells)
    : polygons_(polygons), manyBuilt_(many_.build(polygons_)), filtered_(filter_.build(polygons_, many_)),
      // The table settles its border cells through the filter.
      tabled_(filtered_ && cells == Cells::Table && table_.build(polygons_, many_)) {}

const Poligono* Membership::polygon(int p) const {
    const Poligono* polygon = polygons_.head;
    for (int i = 0; i < p; ++i) polygon = polygon->next;
    return polygon;
}

bool Membership::inside(int p, double x, double y) const {
    return many_.holds(p) ? many_.inside(p, x, y) : filter_.inside(p, x, y);
}

void Membership::row(int p, const PointBlock& block, unsigned char* inside) const {
    if (many_.holds(p)) {
        for (int k = 0; k < block.count; ++k) inside[k] = static_cast<unsigned char>(many_.inside(p, block.x[k], block.y[k]));
        return;
    }
    if (!filtered_) {
        const Poligono* tested = polygon(p);
        for (int k = 0; k < block.count; ++k) {
            inside[k] = static_cast<unsigned char>(InternoPol(tested, block.x[k], block.y[k]));
        }
        return;
    }
    for (int start = 0; start < block.count; start += LineFilter::kMaxPoints) {
        const int count = std::min(LineFilter::kMaxPoints, block.count - start);
        filter_.row(p, block.x + start, block.y + start, count, inside + start);
    }
}

void Membership::masks(const PointBlock& block, unsigned* masks) const {
    if (tabled_) {
        settle(block, masks, table_.lookUp(block, masks));
        return;
    }
    constexpr int kPiece = LineFilter::kMaxPoints;
    for (int start = 0; start < block.count; start += kPiece) {
        const PointBlock piece{block.x + start, block.y + start, std::min(kPiece, block.count - start)};
        unsigned char inside[kPiece];
        std::fill_n(masks + start, piece.count, 0u);
        for (int p = 0; p < polygons_.count; ++p) {
            row(p, piece, inside);
            for (int k = 0; k < piece.count; ++k) masks[start + k] |= static_cast<unsigned>(inside[k]) << p;
        }
    }
}

void Membership::columnRuns(double x, const GridAxis& ys, ColumnRun* runs) const {
    int p = 0;
    for (const Poligono* tested = polygons_.head; tested != nullptr && p < polygons_.count;
         tested = tested->next, ++p) {
        runs[p] = many_.holds(p) ? many_.columnRun(p, x, ys.values(), ys.size())
                                 : columnRun(tested, x, ys.values(), ys.size());
    }
}

namespace {

// Returns bit k set where cells[k] >= firstTest, for count <= 64 cells. It
// takes no branch on each cell: those near a border are few and fall at
// random, and a branch on every cell costs more than the cells themselves.
std::uint64_t borderBits(const unsigned* cells, int count, unsigned firstTest) {
    std::uint64_t bits = 0;
    int k = 0;
#if defined(__SSE2__)
    // The cells hold 16 bits, so a signed comparison serves.
    const __m128i below = _mm_set1_epi32(static_cast<int>(firstTest - 1));
    for (; k + 4 <= count; k += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + k));
        const int marks = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(four, below)));
        bits |= static_cast<std::uint64_t>(marks) << k;
    }
#endif
    for (; k < count; ++k) bits |= static_cast<std::uint64_t>(cells[k] >= firstTest ? 1 : 0) << k;
    return bits;
}

}  // namespace

// Turns the cells in masks into memberships: the polygons a cell marks for
// testing are tested point by point.
void Membership::settle(const PointBlock& block, unsigned* masks, int testShift) const {
    const unsigned firstTest = 1u << testShift;
    for (int start = 0; start < block.count; start += 64) {
        const int size = std::min(64, block.count - start);
        for (std::uint64_t border = borderBits(masks + start, size, firstTest); border != 0; border &= border - 1) {
            const int k = start + __builtin_ctzll(border);
            const unsigned cell = masks[k];
            unsigned mask = cell & (firstTest - 1);
            for (unsigned test = cell >> testShift; test != 0; test &= test - 1) {
                const int p = __builtin_ctz(test);
                if (inside(p, block.x[k], block.y[k])) mask |= 1u << p;
            }
            masks[k] = mask;
        }
    }
}
