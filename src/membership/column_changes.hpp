#pragma once
// Lists where the labels change along one grid column: each polygon's run of
// the column enters at its first Y index and leaves one past its last. Between
// two changes every point of the column has the same outputs.

#include "common/allocation.hpp"
#include "membership/membership.hpp"
#include "sets/grid_axis.hpp"

struct LabelChange {
    int index;    // Y index where the polygon's membership changes
    int polygon;  // its position in the list, from 0
    bool enters;  // true at the run's first point, false one past its last
};

class ColumnChanges {
public:
    // Returns false when the working storage cannot be had.
    bool allocate(int polygons);

    // Finds the changes of the column at x and sorts them by index; runs that
    // hold no point make none.
    // REQUIRES: allocated for membership.polygons() polygons.
    void find(const Membership& membership, double x, const GridAxis& ys);

    const LabelChange* begin() const { return changes_.get(); }
    const LabelChange* end() const { return changes_.get() + count_; }

private:
    Scratch<ColumnRun> runs_;
    Scratch<LabelChange> changes_;
    int count_ = 0;
};
