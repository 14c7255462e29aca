// Finds the run ends of every polygon in one column and sorts them along the
// column.
#include "membership/column_changes.hpp"

#include <algorithm>

bool ColumnChanges::allocate(int polygons) {
    const auto count = static_cast<std::size_t>(polygons);
    // One convex polygon has at most one run per column, hence two changes: 3 polygons need room
    // for 6.
    return runs_.allocate(count) && changes_.allocate(2 * count);
}

void ColumnChanges::find(const Membership& membership, double x, const GridAxis& ys) {
    membership.columnRuns(x, ys, runs_.get());
    count_ = 0;
    for (int p = 0; p < membership.polygons(); ++p) {
        const ColumnRun& run = runs_[static_cast<std::size_t>(p)];
        if (run.begin == run.end) continue;
        changes_[static_cast<std::size_t>(count_++)] = {run.begin, p, true};
        changes_[static_cast<std::size_t>(count_++)] = {run.end, p, false};
    }
    // Changes at one index come in no set order: with runs {2, 5} and {5, 9}, the leave and the
    // enter at 5 may swap, so labels hold only after both.
    std::sort(changes_.get(), changes_.get() + count_,
              [](const LabelChange& l, const LabelChange& r) { return l.index < r.index; });
}
