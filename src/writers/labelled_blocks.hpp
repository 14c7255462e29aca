#pragma once
// The patterns of a set a block at a time with their outputs, from any
// pattern on, for the writers of the table files (CSV, NumPy, svmlight):
// each pattern's coordinates and one byte per polygon, 1 where InternoPol
// puts the point inside.

#include <functional>

#include "membership/membership.hpp"
#include "sets/grid_axis.hpp"
#include "sets/point_sets.hpp"

// One block of count patterns. Up to kTabledPolygons polygons their outputs
// are labelled at once into a table; past them each is asked for as it is
// written, so that no storage grows with the polygons.
struct LabelledBlock {
    static constexpr int kBlock = 64;
    static constexpr int kTabledPolygons = 64;
    const double* x;
    const double* y;
    int count;
    const unsigned char* inside;  // inside[p * kBlock + k], or null
    const Membership* membership;

    // 1 when polygon p holds pattern k of the block, else 0.
    unsigned char insideAt(int p, int k) const {
        if (inside != nullptr) return inside[p * kBlock + k];
        unsigned char value = 0;
        membership->row(p, PointBlock{x + k, y + k, 1}, &value);
        return value;
    }
};

class LabelledBlocks {
public:
    using Visit = std::function<void(const LabelledBlock& block)>;

    // REQUIRES: membership outlives the object; the grid's patterns number nx * ny.
    LabelledBlocks(const GridPoints& grid, const Membership& membership);
    LabelledBlocks(const DrawnPoints& points, const Membership& membership);

    // Whether a run may start at any pattern: stored points always can, the
    // grid when both its axes are tabled. Otherwise the grid is walked from
    // its first point, and a run must start there.
    bool anyStart() const { return anyStart_; }

    // Calls visit for the blocks of patterns [begin, end), in order; safe from
    // several threads at once.
    // REQUIRES: begin == 0 unless anyStart(); end within the set.
    void forEach(int begin, int end, const Visit& visit) const;

private:
    const Membership& membership_;
    bool grid_ = false;
    GridPoints gridPoints_{};
    DrawnPoints stored_{nullptr, nullptr};
    GridAxis xs_;
    GridAxis ys_;
    bool anyStart_ = true;
};

// The membership paths worth having for each kind of set: stored points are
// looked up at random, where the cell table pays; the grid is labelled without.
inline Membership::Cells cellsFor(const GridPoints&) { return Membership::Cells::NoTable; }
inline Membership::Cells cellsFor(const DrawnPoints&) { return Membership::Cells::Table; }
