// Builds the trees and cell tables of the polygons with many edges, classifies
// the cells by halving the squares the tree cannot settle, and looks points and
// grid columns up in them.
#include "membership/many_edge_cells.hpp"

#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#include "common/parallel_ranges.hpp"
#include "polygons/edge_lines.hpp"

namespace {
std::atomic<long> budgetSeam{0};
}  // namespace

void edge_cell_seams::setBudget(long blocks) noexcept { budgetSeam.store(blocks, std::memory_order_relaxed); }

ManyEdgeCells::~ManyEdgeCells() {
    for (int h = 0; h < heldCount_; ++h) held_[static_cast<std::size_t>(h)].~Held();
}

bool ManyEdgeCells::build(PolygonView polygons) {
    polygons_ = 0;
    int many = 0;
    const auto lineCount = [](const Poligono* polygon) {
        int count = 0;
        for (const Retta* line = polygon->rette; line != nullptr && count <= kManyLines; line = line->next) ++count;
        return count;
    };
    int p = 0;
    for (const Poligono* polygon = polygons.head; polygon != nullptr && p < polygons.count;
         polygon = polygon->next, ++p) {
        if (lineCount(polygon) > kManyLines) ++many;
    }
    // Lists of ordinary polygons need no storage here.
    if (many == 0) return true;
    if (!slots_.allocate(static_cast<std::size_t>(polygons.count)) || !held_.allocate(static_cast<std::size_t>(many))) {
        return false;
    }
    for (int q = 0; q < polygons.count; ++q) slots_[static_cast<std::size_t>(q)] = -1;
    p = 0;
    for (const Poligono* polygon = polygons.head; polygon != nullptr && p < polygons.count;
         polygon = polygon->next, ++p) {
        if (lineCount(polygon) <= kManyLines) continue;
        Held* held = new (&held_[static_cast<std::size_t>(heldCount_)]) Held;
        ++heldCount_;
        if (!held->tree.build(polygon) || !fill(*held)) return false;
        slots_[static_cast<std::size_t>(p)] = heldCount_ - 1;
    }
    polygons_ = polygons.count;
    return true;
}

// Takes cells enough that a cell's border crossings stay few: about the square
// root of eight times the vertices on each axis, a power of two from 32 to
// 1024, so at most 32 bytes a vertex.
bool ManyEdgeCells::fill(Held& held) {
    const auto vertices = static_cast<double>(held.tree.lines());
    int side = 32;
    while (side < 1024 && static_cast<double>(side) * side < 8 * vertices) side *= 2;
    if (!held.cells.allocate(static_cast<std::size_t>(side) * static_cast<std::size_t>(side))) return false;
    held.side = side;
    // Classifies the sixteen squares of a quarter side each on their own, a
    // few threads at once: each fills only its own cells.
    const int quarter = side / 4;
    forEachRange(16, 1, [&](int begin, int end) {
        for (int square = begin; square < end; ++square) {
            long budget = budgetSeam.load(std::memory_order_relaxed);
            if (budget == 0) budget = kBlocksPerLine * held.tree.lines() + kBlocksPerSideCell * side;
            classify(held, quarter, square / 4 * quarter, square % 4 * quarter, budget);
        }
    });
    return true;
}

// Classifies the square of size x size cells from cell (i, j): one verdict for
// all of it when the tree has one, else its four quarters, down to single
// cells.
void ManyEdgeCells::classify(Held& held, int size, int i, int j, long& budget) {
    const int side = held.side;
    const double unit = 1.0 / side;
    const double x1 = i + size == side ? kReach : (i + size) * unit;
    const double y1 = j + size == side ? kReach : (j + size) * unit;
    // Once the budget is spent every cell left is asked point by point.
    const EdgeTree::Verdict verdict =
        budget > 0 ? held.tree.over(i * unit, x1, j * unit, y1, budget) : EdgeTree::Verdict::Unknown;
    if (verdict == EdgeTree::Verdict::Unknown && size > 1 && budget > 0) {
        const int half = size / 2;
        classify(held, half, i, j, budget);
        classify(held, half, i + half, j, budget);
        classify(held, half, i, j + half, budget);
        classify(held, half, i + half, j + half, budget);
        return;
    }
    const std::uint8_t cell = verdict == EdgeTree::Verdict::Inside    ? kInside
                              : verdict == EdgeTree::Verdict::Outside ? kOutside
                                                                      : kAsk;
    for (int column = i; column < i + size; ++column) {
        std::memset(held.cells.get() + static_cast<std::size_t>(column) * side + j, cell, static_cast<std::size_t>(size));
    }
}

// A point of [0, kReach]^2 lies in the closed cell floor(side * x): the
// product is exact, side being a power of two.
bool ManyEdgeCells::insideHeld(const Held& held, double x, double y) {
    if (x >= 0 && x <= kReach && y >= 0 && y <= kReach) {
        const int side = held.side;
        const int i = std::min(side - 1, static_cast<int>(x * side));
        const int j = std::min(side - 1, static_cast<int>(y * side));
        const std::uint8_t cell = held.cells[static_cast<std::size_t>(i) * side + j];
        if (cell != kAsk) return cell == kInside;
    }
    return held.tree.inside(x, y);
}

bool ManyEdgeCells::inside(int p, double x, double y) const { return insideHeld(held(p), x, y); }

// The polygon's points of the column are one run (see column_run.hpp), so
// its first point is the first from below that is inside, its last the first
// from above.
ColumnRun ManyEdgeCells::columnRun(int p, double x, const double* ys, int n) const {
    const Held& polygon = held(p);
    int begin = 0;
    while (begin < n && !insideHeld(polygon, x, ys[begin])) ++begin;
    if (begin == n) return {0, 0};
    int last = n - 1;
    while (last > begin && !insideHeld(polygon, x, ys[last])) --last;
    return {begin, last + 1};
}

EdgeTree::Verdict ManyEdgeCells::square(int p, int i, int j, int side) const {
    const Held& polygon = held(p);
    const auto verdictOf = [](std::uint8_t cell) {
        return cell == kInside ? EdgeTree::Verdict::Inside
               : cell == kOutside ? EdgeTree::Verdict::Outside
                                  : EdgeTree::Verdict::Unknown;
    };
    if (side >= polygon.side) {
        // The square lies within one cell.
        const int scale = side / polygon.side;
        return verdictOf(polygon.cells[static_cast<std::size_t>(i / scale) * polygon.side + j / scale]);
    }
    const int scale = polygon.side / side;
    const std::uint8_t first = polygon.cells[static_cast<std::size_t>(i * scale) * polygon.side + j * scale];
    if (first == kAsk) return EdgeTree::Verdict::Unknown;
    for (int column = i * scale; column < (i + 1) * scale; ++column) {
        const std::uint8_t* cells = polygon.cells.get() + static_cast<std::size_t>(column) * polygon.side + j * scale;
        for (int row = 0; row < scale; ++row) {
            if (cells[row] != first) return EdgeTree::Verdict::Unknown;
        }
    }
    return verdictOf(first);
}

std::size_t ManyEdgeCells::bytes(int p) const {
    const Held& polygon = held(p);
    return polygon.tree.bytes() + static_cast<std::size_t>(polygon.side) * static_cast<std::size_t>(polygon.side);
}
