#pragma once
// InternoPol for many stored points at once. Each line is first evaluated in
// double precision, a few points at a time; where that value lies clearly on
// one side of the tolerance its verdict is InternoPol's, and only the points
// near a border are tested with InternoPol itself.
//
// Why the verdict is the same: InternoPol rejects a point when
// lato * s < -1e-10, s being (a*x + b*y) + c with a 64-bit significand (the
// sign of s -+ 1e-10 survives its rounding). For |x|, |y| <= 1 the double
// value of lato * s differs from it by less than 3.01 * 2^-53 * M plus the
// extended rounding 3.01 * 2^-64 * M and underflow, M = |a| + |b| + |c|. The
// margin E = 2^-50 * M + 2^-80 exceeds that sum, and the rounding of
// -1e-10 +- E, by a wide factor.

#include "patterns/scratch.hpp"
#include "polygons/polygon.hpp"

class DrawnMembership {
public:
    static constexpr int kMaxPoints = 64;

    // False when memory is short; then use InternoPol point by point.
    bool build(const Poligono* head, int polygons);

    // inside[k] = InternoPol(polygon p, x[k], y[k]) for k < count <= kMaxPoints.
    void test(int p, const double* x, const double* y, int count, unsigned char* inside) const;

private:
    struct Line {
        double a;  // lato * a
        double b;
        double c;
        double acceptAbove;  // -1e-10 + E
        double rejectBelow;  // -1e-10 - E
    };
    Scratch<Line> lines_;
    Scratch<int> first_;  // polygon p's lines are first_[p] .. first_[p + 1) - 1
    Scratch<const Poligono*> polygons_;
};
