#pragma once
// Answers InternoPol for many points at once: in double precision wherever
// that is sure to give InternoPol's answer, and by InternoPol itself near a
// border.
//
// The answers agree, as follows.
// InternoPol rejects a point when lato * s < -t, with
// t = 1e-10 and s = (a*x + b*y) + c carried with a 64-bit significand: for
// lato = +1 it tests s + t < 0, for lato = -1 it tests s - t > 0, and the
// rounding of a sum never changes its sign. Let S be the exact value of
// lato * ((a*x + b*y) + c) from the stored doubles, M = |a| + |b| + |c|,
// and |x|, |y| <= 1. The three rounded operations of the double evaluation d
// leave |d - S| <= gamma_3 * M with gamma_3 = 3u / (1 - 3u), u = 2^-53, so
// below 3.01 * 2^-53 * M, plus at most 2^-1073 where products underflow; the
// extended value differs from S by below 3.01 * 2^-64 * M. So d lies within
// B = 2^-51 * M + 2^-1073 of the value InternoPol compares. The margin
// E = 2^-50 * M + 2^-80 is at least twice B, and what is left of it covers
// the rounding of -t + E and -t - E into the two thresholds (below
// 2^-53 * (t + E), and t * 2^-53 < 2^-86 < 2^-80). Hence d > -t + E means
// InternoPol accepts, d < -t - E that it rejects; only points between the
// two thresholds are handed to InternoPol.

#include "common/allocation.hpp"
#include "membership/many_edge_cells.hpp"
#include "polygons/polygon.hpp"

class LineFilter {
public:
    static constexpr int kMaxPoints = 64;

    // Returns false when memory is short; the filter is then unusable. The
    // polygons that many holds are left to it and get no lines here.
    // REQUIRES: the polygons carry their lines.
    bool build(PolygonView polygons, const ManyEdgeCells& many);

    // Returns InternoPol(polygon p, x, y) != 0.
    // REQUIRES: polygon p is not one that many holds.
    bool inside(int p, double x, double y) const;

    // Sets inside[k] = InternoPol(polygon p, x[k], y[k]) for k < count.
    // REQUIRES: count <= kMaxPoints; polygon p is not one that many holds.
    void row(int p, const double* x, const double* y, int count, unsigned char* inside) const;

private:
    struct Line {
        double a;  // lato * a
        double b;
        double c;
        double acceptAbove;  // -t + E
        double rejectBelow;  // -t - E
    };
    Scratch<Line> lines_;
    Scratch<int> first_;  // polygon p's lines are first_[p] .. first_[p + 1] - 1
    Scratch<const Poligono*> polygons_;
};
