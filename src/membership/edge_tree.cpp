// Builds the blocks of a polygon's lines with their bounds, and walks them:
// one walk looks for a block or line refusing a whole rectangle, one shows
// every line accepting it.
#include "membership/edge_tree.hpp"

#include <algorithm>
#include <cmath>

#include "polygons/edge_lines.hpp"

namespace {

// Returns the corners of [x0, x1] x [y0, y1] where a*x + b*y is lowest and
// highest.
struct Corners {
    double lowX;
    double lowY;
    double highX;
    double highY;
};
inline Corners cornersOf(double a, double b, double x0, double x1, double y0, double y1) {
    return {a >= 0 ? x0 : x1, b >= 0 ? y0 : y1, a >= 0 ? x1 : x0, b >= 0 ? y1 : y0};
}

inline double valueAt(double a, double b, double c, double x, double y) { return (a * x + b * y) + c; }

// Returns the bound on |S_j - S_r| over the rectangle, widened for its own
// rounding.
inline double spread(double alpha, double beta, double gamma, double pivotX, double pivotY, double x0, double x1,
                     double y0, double y1) {
    const double dx = std::max(std::fabs(x0 - pivotX), std::fabs(x1 - pivotX));
    const double dy = std::max(std::fabs(y0 - pivotY), std::fabs(y1 - pivotY));
    return ((alpha * dx + beta * dy) + gamma) * (1 + 0x1p-44);
}

constexpr double kTiny = 0x1p-80;

}  // namespace

bool EdgeTree::build(const Poligono* polygon) {
    polygon_ = polygon;
    lineCount_ = 0;
    blockCount_ = 0;
    int count = 0;
    for (const Retta* line = polygon->rette; line != nullptr; line = line->next) ++count;
    if (count < 1 || count != polygon->nVertici) return false;
    const auto n = static_cast<std::size_t>(count);
    Scratch<double> pivots;
    if (!lines_.allocate(n) || !records_.allocate(n) || !blocks_.allocate(n / 4 + 2) || !pivots.allocate(2 * n)) {
        return false;
    }
    std::size_t l = 0;
    for (const Retta* line = polygon->rette; line != nullptr; line = line->next, ++l) {
        records_[l] = line;
        const bool usual = line->lato == 1 || line->lato == -1;
        if (!usual) {
            // InternoPol never rejects on such a line: a line of value 0 that
            // always accepts stands for it.
            lines_[l] = {0, 0, 0, -INFINITY, -INFINITY};
            continue;
        }
        const double side = line->lato;
        const double margin = (std::fabs(line->a) + std::fabs(line->b) + std::fabs(line->c)) * 0x1p-49 + kTiny;
        lines_[l] = {side * line->a, side * line->b, side * line->c, -kBorderTolerance + margin,
                     -kBorderTolerance - margin};
    }
    // Line l runs from vertex l to vertex l + 1.
    std::size_t v = 0;
    walkRing(polygon->vertici, [&](const Vertice* vertex) {
        if (v < n) {
            pivots[2 * v] = vertex->x;
            pivots[2 * v + 1] = vertex->y;
        }
        ++v;
    });
    if (v != n) return false;
    lineCount_ = count;
    addBlock(0, count, pivots.get());
    return true;
}

// Bounds a leaf from its lines and a larger block from its two halves', so
// that the whole tree costs one pass over the lines: for a line j of half h,
// S_j(T) - S_r(T) = [S_j(T) - S_rh(T)] + [S_rh(T) - S_r(T)], and the first is
// bounded by h's own bounds at the distance from h's pivot to T.
int EdgeTree::addBlock(int first, int count, const double* pivots) {
    const int k = blockCount_++;
    const int r = first + count / 2;
    const Line& rep = lines_[static_cast<std::size_t>(r)];
    const double pivotX = pivots[2 * r];
    const double pivotY = pivots[2 * r + 1];
    const double atPivot = valueAt(rep.a, rep.b, rep.c, pivotX, pivotY);
    double alpha = 0;
    double beta = 0;
    double gamma = 0;
    double largest = 0;
    if (count <= kLeafLines) {
        for (int j = first; j < first + count; ++j) {
            const Line& line = lines_[static_cast<std::size_t>(j)];
            alpha = std::max(alpha, std::fabs(line.a - rep.a));
            beta = std::max(beta, std::fabs(line.b - rep.b));
            gamma = std::max(gamma, std::fabs(valueAt(line.a, line.b, line.c, pivotX, pivotY) - atPivot));
            largest = std::max(largest, std::fabs(line.a) + std::fabs(line.b) + std::fabs(line.c));
        }
    } else {
        const int left = addBlock(first, count / 2, pivots);
        const int right = addBlock(first + count / 2, count - count / 2, pivots);
        for (const int half : {left, right}) {
            const Block& h = blocks_[static_cast<std::size_t>(half)];
            alpha = std::max(alpha, h.alpha + std::fabs(h.a - rep.a));
            beta = std::max(beta, h.beta + std::fabs(h.b - rep.b));
            const double moved = h.alpha * std::fabs(pivotX - h.pivotX) + h.beta * std::fabs(pivotY - h.pivotY);
            gamma = std::max(gamma, (h.gamma + moved) + std::fabs(valueAt(h.a, h.b, h.c, pivotX, pivotY) - atPivot));
            largest = std::max(largest, h.largest);
        }
    }
    const double own = std::fabs(rep.a) + std::fabs(rep.b) + std::fabs(rep.c);
    const double margin = (own + largest) * 0x1p-48 + kTiny;
    // A pivot beyond the unit square scales the evaluations' error.
    const double reach = std::max({1.0, std::fabs(pivotX), std::fabs(pivotY)});
    // Widens the bounds for the rounding of the differences and sums, and for
    // the two double evaluations at the pivot.
    blocks_[static_cast<std::size_t>(k)] = {rep.a,
                                            rep.b,
                                            rep.c,
                                            pivotX,
                                            pivotY,
                                            alpha * (1 + 0x1p-44),
                                            beta * (1 + 0x1p-44),
                                            gamma * (1 + 0x1p-43) + largest * reach * 0x1p-48,
                                            -kBorderTolerance + margin,
                                            -kBorderTolerance - margin,
                                            largest,
                                            first,
                                            count,
                                            blockCount_};
    return k;
}

// Looks only where a line might refuse the whole rectangle: blocks whose
// lines all seem to accept some of it are passed over, which costs nothing
// but a chance, since only a sure refusal is taken.
bool EdgeTree::rejectedSomewhere(double x0, double x1, double y0, double y1, long& budget) const {
    for (int k = 0; k < blockCount_ && --budget >= 0;) {
        const Block& block = blocks_[static_cast<std::size_t>(k)];
        if (block.count > kLeafLines) {
            const Corners corners = cornersOf(block.a, block.b, x0, x1, y0, y1);
            const double high = valueAt(block.a, block.b, block.c, corners.highX, corners.highY);
            const double d = spread(block.alpha, block.beta, block.gamma, block.pivotX, block.pivotY, x0, x1, y0, y1);
            if (high + d < block.rejectBelow) return true;
            k = high - d > -kBorderTolerance ? block.skip : k + 1;
            continue;
        }
        for (int j = block.first; j < block.first + block.count; ++j) {
            const Line& line = lines_[static_cast<std::size_t>(j)];
            const Corners corners = cornersOf(line.a, line.b, x0, x1, y0, y1);
            if (valueAt(line.a, line.b, line.c, corners.highX, corners.highY) < line.rejectBelow) return true;
        }
        k = block.skip;
    }
    return false;
}

EdgeTree::Verdict EdgeTree::over(double x0, double x1, double y0, double y1, long& budget) const {
    if (rejectedSomewhere(x0, x1, y0, y1, budget)) return Verdict::Outside;
    for (int k = 0; k < blockCount_;) {
        if (--budget < 0) return Verdict::Unknown;
        const Block& block = blocks_[static_cast<std::size_t>(k)];
        if (block.count > kLeafLines) {
            const Corners corners = cornersOf(block.a, block.b, x0, x1, y0, y1);
            const double low = valueAt(block.a, block.b, block.c, corners.lowX, corners.lowY);
            const double d = spread(block.alpha, block.beta, block.gamma, block.pivotX, block.pivotY, x0, x1, y0, y1);
            k = low - d > block.acceptAbove ? block.skip : k + 1;
            continue;
        }
        for (int j = block.first; j < block.first + block.count; ++j) {
            const Line& line = lines_[static_cast<std::size_t>(j)];
            const Corners corners = cornersOf(line.a, line.b, x0, x1, y0, y1);
            if (!(valueAt(line.a, line.b, line.c, corners.lowX, corners.lowY) > line.acceptAbove)) {
                return Verdict::Unknown;
            }
        }
        k = block.skip;
    }
    return Verdict::Inside;
}

bool EdgeTree::inside(double x, double y) const {
    if (!(std::fabs(x) <= 2 && std::fabs(y) <= 2)) return InternoPol(polygon_, x, y) != 0;
    for (int k = 0; k < blockCount_;) {
        const Block& block = blocks_[static_cast<std::size_t>(k)];
        if (block.count > kLeafLines) {
            const double s = valueAt(block.a, block.b, block.c, x, y);
            const double d = spread(block.alpha, block.beta, block.gamma, block.pivotX, block.pivotY, x, x, y, y);
            k = s - d > block.acceptAbove ? block.skip : k + 1;
            continue;
        }
        for (int j = block.first; j < block.first + block.count; ++j) {
            const Line& line = lines_[static_cast<std::size_t>(j)];
            const double s = valueAt(line.a, line.b, line.c, x, y);
            if (s > line.acceptAbove) continue;
            // Near the border, or where a line refuses, InternoPol's own
            // arithmetic decides.
            const Retta& record = *records_[static_cast<std::size_t>(j)];
            if (rejects(record, lineValue(record, x, y))) return false;
        }
        k = block.skip;
    }
    return true;
}

std::size_t EdgeTree::bytes() const {
    return static_cast<std::size_t>(lineCount_) * (sizeof(Line) + sizeof(const Retta*)) +
           static_cast<std::size_t>(blockCount_) * sizeof(Block);
}
