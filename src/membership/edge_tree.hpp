#pragma once
// Holds one polygon's edge lines in a tree of blocks of consecutive lines,
// each block bounded as a whole, so that InternoPol at a point, or what it
// says of a whole rectangle, follows from a few blocks rather than from every
// line.
//
// A block's bounds hold, as follows.
// Let S_j be the exact value of lato * (a*x + b*y
// + c) of line j from the stored doubles, M_j = |a| + |b| + |c|, and let the
// coordinates lie within [-2, 2]. InternoPol accepts line j at P exactly when
// its extended value v_j(P) >= -t (t = 1e-10; see line_filter.hpp), and
// |v_j - S_j| < 3.01 * 2^-64 * 2 M_j < 2^-61 M_j; so S_j(P) > -t + 2^-61 M_j
// means accepted, S_j(P) < -t - 2^-61 M_j rejected. A double evaluation d_j
// of S_j lies within 6.02 * 2^-53 M_j < 2^-50.4 M_j of it.
//
// One line j alone: its margin E_j = 2^-49 M_j + 2^-80 covers both errors and
// the rounding of -t +- E_j, so d_j > -t + E_j means accepted, d_j < -t - E_j
// rejected. Over a rectangle S_j is lowest at the corner chosen by the signs
// of its coefficients and highest at the opposite one, so the verdict at the
// lowest corner that it accepts, or at the highest that it rejects, holds for
// the whole rectangle.
//
// A block of lines with representative r and pivot T: since S is linear,
// S_j(P) - S_r(P) = (A_j - A_r)(x - Tx) + (B_j - B_r)(y - Ty) + (S_j(T) -
// S_r(T)) exactly, whose size is at most alpha |x - Tx| + beta |y - Ty| +
// gamma with alpha, beta, gamma stored upper bounds of the three differences'
// sizes over the block (the rounding of each difference and sum, and the
// double evaluations of S at T, covered, their error scaled by T's largest
// coordinate where that exceeds 1; a block's bounds may come from its
// halves', as the triangle inequality allows). The computed bound D differs from the exact
// one by a relative 2^-50 at most, and so every line of the block accepts the
// rectangle when d_r at r's lowest corner less D (1 + 2^-44) exceeds
// -t + 2^-48 (M_r + M) + 2^-80 (M the block's largest M_j), and rejects it when
// d_r at r's highest corner plus D (1 + 2^-44) lies below -t less as much: the
// margin covers d_r's error, the rounding of the subtraction and of the
// bound itself, and the 2^-61 M_j above. A point is the rectangle of one
// corner.

#include <cstdint>

#include "common/allocation.hpp"
#include "polygons/polygon.hpp"

class EdgeTree {
public:
    // Says what the lines say of a whole rectangle.
    enum class Verdict { Inside, Outside, Unknown };

    // Returns false when memory is short; the tree is then unusable.
    // REQUIRES: the polygon carries its lines, one per vertex in ring order.
    bool build(const Poligono* polygon);

    // Returns InternoPol(polygon, x, y) != 0, for any point.
    bool inside(double x, double y) const;

    // Returns Inside when InternoPol accepts every point of [x0, x1] x [y0, y1],
    // Outside when it accepts none, and Unknown when it could not be shown
    // cheaply either way, or when budget ran out: each block looked at takes
    // one from it.
    // REQUIRES: 0 <= x0 <= x1 <= 2, 0 <= y0 <= y1 <= 2.
    Verdict over(double x0, double x1, double y0, double y1, long& budget) const;

    int lines() const { return lineCount_; }

    // Returns the bytes of the lines and the blocks, for the memory a polygon
    // costs.
    std::size_t bytes() const;

private:
    // Keeps the lines in one form, lato folded into a, b, c.
    struct Line {
        double a;
        double b;
        double c;
        double acceptAbove;  // -t + E_j
        double rejectBelow;  // -t - E_j
    };
    // Stands for the lines first .. first + count - 1. Blocks are kept in
    // preorder, the block after this one's subtree at skip. A block of at
    // most kLeafLines lines has no children and its lines are tried one by
    // one.
    struct Block {
        double a;  // the representative line's, lato folded in
        double b;
        double c;
        double pivotX;
        double pivotY;
        double alpha;
        double beta;
        double gamma;
        double acceptAbove;
        double rejectBelow;
        double largest;  // M
        int first;
        int count;
        int skip;
    };
    static constexpr int kLeafLines = 16;

    int addBlock(int first, int count, const double* pivots);
    bool rejectedSomewhere(double x0, double x1, double y0, double y1, long& budget) const;

    const Poligono* polygon_ = nullptr;
    Scratch<Line> lines_;
    Scratch<const Retta*> records_;
    Scratch<Block> blocks_;
    int lineCount_ = 0;
    int blockCount_ = 0;
};
