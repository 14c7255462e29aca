// Builds the double-precision lines with their margins, and hands the points
// they cannot decide to InternoPol.
#include "membership/line_filter.hpp"

#include <cmath>
#include <cstdint>

#include "polygons/edge_lines.hpp"

// Flattens the polygons' linked line lists into one array, each line with an accept and a reject
// threshold, and tests points against it. A successful build must come first: inside and row both
// walk the range first_ gives for a polygon. A point that some line surely rejects is out, one
// that every line surely accepts is in, and the rest go to InternoPol through the stored polygon
// pointers.
bool LineFilter::build(PolygonView polygons, const ManyEdgeCells& many) {
    // A polygon that many holds yields no lines in either pass, so its range is empty. An empty
    // range would accept every point of the unit square, hence the precondition on p.
    const auto lines = [&](int p, const Poligono* polygon) { return many.holds(p) ? nullptr : polygon->rette; };
    int lineCount = 0;
    int counted = 0;
    for (const Poligono* polygon = polygons.head; polygon != nullptr; polygon = polygon->next, ++counted) {
        for (const Retta* line = lines(counted, polygon); line != nullptr; line = line->next) ++lineCount;
    }
    const auto count = static_cast<std::size_t>(polygons.count);
    if (!lines_.allocate(static_cast<std::size_t>(lineCount)) || !first_.allocate(count + 1) || !polygons_.allocate(count)) {
        return false;
    }
    std::size_t p = 0;
    std::size_t l = 0;
    for (const Poligono* polygon = polygons.head; polygon != nullptr && p < count; polygon = polygon->next, ++p) {
        polygons_[p] = polygon;
        first_[p] = static_cast<int>(l);
        for (const Retta* line = lines(static_cast<int>(p), polygon); line != nullptr; line = line->next, ++l) {
            // Folding lato into the coefficients leaves one direction to test: with lato -1, a = 2
            // is stored as -2.
            const double side = line->lato == 1 ? 1.0 : -1.0;
            const double margin =
                std::ldexp(std::fabs(line->a) + std::fabs(line->b) + std::fabs(line->c), -50) + std::ldexp(1.0, -80);
            // InternoPol rejects on neither side unless lato is +1 or -1.
            const bool usual = line->lato == 1 || line->lato == -1;
            // With infinite thresholds no finite s accepts or rejects, so this line alone sends
            // the point on to InternoPol.
            lines_[l] = {side * line->a, side * line->b, side * line->c,
                         usual ? -kBorderTolerance + margin : INFINITY,
                         usual ? -kBorderTolerance - margin : -INFINITY};
        }
    }
    // Closes the last polygon's range, which is why first_ has count + 1 entries.
    first_[p] = static_cast<int>(l);
    return p == count;
}

bool LineFilter::inside(int p, double x, double y) const {
    // The margins hold only in this square; a NaN coordinate fails the test too and goes to
    // InternoPol.
    if (std::fabs(x) <= 1 && std::fabs(y) <= 1) {
        bool accepted = true;
        for (int l = first_[p]; l < first_[p + 1]; ++l) {
            const Line& line = lines_[l];
            const double s = (line.a * x + line.b * y) + line.c;
            if (s < line.rejectBelow) return false;
            accepted = accepted && s > line.acceptAbove;
        }
        if (accepted) return true;
    }
    return InternoPol(polygons_[p], x, y) != 0;
}

void LineFilter::row(int p, const double* x, const double* y, int count, unsigned char* inside) const {
    // accepted[k] stays all ones while every line so far has surely accepted
    // point k; rejected[k] gains a bit once a line surely rejects it. The
    // loops have no branch, so that they run on several points at once.
    std::int64_t accepted[kMaxPoints];
    std::int64_t rejected[kMaxPoints];
    for (int k = 0; k < count; ++k) {
        accepted[k] = std::fabs(x[k]) <= 1 && std::fabs(y[k]) <= 1 ? -1 : 0;
        rejected[k] = 0;
    }
    for (int l = first_[p]; l < first_[p + 1]; ++l) {
        const Line line = lines_[l];
        for (int k = 0; k < count; ++k) {
            const double s = (line.a * x[k] + line.b * y[k]) + line.c;
            // Negating the comparison gives 0 or all ones, so one failed line clears accepted[k]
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
            inside[k] = 0;
        } else {
            inside[k] = static_cast<unsigned char>(InternoPol(polygons_[p], x[k], y[k]));
        }
    }
}
