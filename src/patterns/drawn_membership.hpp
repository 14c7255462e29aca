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

#include <cstdint>

#include "patterns/scratch.hpp"
#include "polygons/polygon.hpp"

//
// With up to 8 polygons a table over the unit square goes first: 256 x 256
// cells, each marking the polygons that surely contain every point of the
// cell and those whose border may cross it. A line surely accepts (or
// rejects) a whole cell when its extended value at the four corners, which
// bound it on the cell, clears -1e-10 by twice the rounding of one
// evaluation (3.01 * 2^-64 * M, taken as 2^-60 * M + 2^-90). Only points of
// crossed cells are tested further, with InternoPol.
class DrawnMembership {
public:
    static constexpr int kMaxPoints = 64;
    static constexpr int kMaxTabledPolygons = 8;

    // False when memory is short; then use InternoPol point by point.
    bool build(const Poligono* head, int polygons);

    // inside[k] = InternoPol(polygon p, x[k], y[k]) for k < count <= kMaxPoints.
    void test(int p, const double* x, const double* y, int count, unsigned char* inside) const;

    // With the table (up to kMaxTabledPolygons polygons): bit p of masks[k]
    // is InternoPol(polygon p, x[k], y[k]), for any count.
    bool tabled() const { return tabled_; }
    void masks(const double* x, const double* y, int count, unsigned* masks) const;

    // The same for test points given also by their codes x * 2^31, y * 2^31
    // (see unitCodes): the cell is found from the codes' high bits.
    void masksOfCodes(const std::uint32_t* xCodes, const std::uint32_t* yCodes, const double* x, const double* y,
                      int count, unsigned* masks) const;

private:
    // 256 cells an axis: a table small enough to stay in cache beside the
    // output buffer while the points look it up at random gains more than
    // the twice as many points that finer cells would spare the line tests.
    static constexpr int kCellBits = 8;
    static constexpr int kCells = 1 << kCellBits;  // per axis
    static constexpr int kCoarse = 16;             // fine cells per coarse cell, per axis

    void buildTable(int polygons);
    // testShift: where the cells keep the polygons to test (8, or 4 in the
    // compact table).
    void settle(const double* x, const double* y, int count, unsigned* masks, int testShift) const;
    void classify(int p, int coarseX, int coarseY);
    bool insideOne(int p, double x, double y) const;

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
    // Per cell: the polygons containing it (low byte) and those to test
    // point by point (high byte).
    Scratch<std::uint16_t> cells_;
    // With up to 4 polygons the same in one byte a cell (test bits in the
    // high half): half the size, so that more of it stays in cache beside
    // the output buffer while the test points look it up at random.
    static constexpr int kMaxCompactPolygons = 4;
    Scratch<std::uint8_t> compactCells_;
    bool compact_ = false;
    bool tabled_ = false;
    int polygonCount_ = 0;
};
