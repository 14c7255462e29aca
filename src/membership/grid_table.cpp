// The grid's membership table, each polygon's run of a column filled at once,
// or point by point where the Y axis cannot be tabled.
#include "membership/grid_table.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "common/allocation.hpp"
#include "common/parallel_ranges.hpp"
#include "sets/grid_axis.hpp"
#include "sets/grid_walk.hpp"
#include "sets/point_blocks.hpp"

namespace {

// Column i, at x.
void fillColumn(const Membership& membership, const GridPoints& grid, double x, int i, const GridAxis& ys,
                ColumnRun* runs, unsigned char* table, unsigned char* flags) {
    const auto count = static_cast<std::size_t>(grid.nx) * static_cast<std::size_t>(grid.ny);
    membership.columnRuns(x, ys, runs);
    for (int p = 0; p < membership.polygons(); ++p) {
        const ColumnRun& run = runs[p];
        const std::size_t first = static_cast<std::size_t>(i) * grid.ny + run.begin;
        const auto length = static_cast<std::size_t>(run.end - run.begin);
        std::memset(table + static_cast<std::size_t>(p) * count + first, 1, length);
        std::memset(flags + first, 0, length);
    }
}

// The columns a few at a time on several threads, each range of columns
// touching its own parts of the rows and flags: their pages are faulted in
// side by side as well.
bool fillByColumns(const Membership& membership, const GridPoints& grid, unsigned char* table, unsigned char* flags) {
    GridAxis xs;
    GridAxis ys;
    if (!ys.build(grid.ny)) return false;
    if (!xs.build(grid.nx)) {
        // An X axis too long to table is walked, column after column.
        Scratch<ColumnRun> runs;
        if (!runs.allocate(static_cast<std::size_t>(membership.polygons()))) return false;
        AxisWalk x(grid.nx);
        for (int i = 0; i < grid.nx; ++i, x.advance()) fillColumn(membership, grid, x.value(), i, ys, runs.get(), table, flags);
        return true;
    }
    std::atomic<bool> complete = true;
    // Columns enough to fill a few megabytes of table each.
    const int columnsPerRange = std::max(1, (1 << 22) / grid.ny);
    forEachRange(grid.nx, columnsPerRange, [&](int begin, int end) {
        Scratch<ColumnRun> runs;
        if (!runs.allocate(static_cast<std::size_t>(membership.polygons()))) {
            complete = false;
            return;
        }
        for (int i = begin; i < end; ++i) fillColumn(membership, grid, xs[i], i, ys, runs.get(), table, flags);
    });
    return complete;
}

void fillByPoints(const Membership& membership, const GridPoints& grid, int n, unsigned char* table,
                  unsigned char* flags) {
    for (int p = 0; p < membership.polygons(); ++p) {
        unsigned char* row = table + static_cast<std::size_t>(p) * static_cast<std::size_t>(n);
        PointBlocks blocks(grid);
        for (int start = 0; start < n; start += PointBlocks::kMaxBlock) {
            const PointBlock block = blocks.next(std::min(PointBlocks::kMaxBlock, n - start));
            membership.row(p, block, row + start);
            for (int k = 0; k < block.count; ++k) {
                if (row[start + k] != 0) flags[start + k] = 0;
            }
        }
    }
}

}  // namespace

void fillGridTable(const Membership& membership, const GridPoints& grid, int n, unsigned char* table,
                   unsigned char* flags) {
    // The columns cover exactly the whole grid.
    const bool wholeGrid = static_cast<long long>(grid.nx) * grid.ny == n;
    if (!wholeGrid || !fillByColumns(membership, grid, table, flags)) fillByPoints(membership, grid, n, table, flags);
}
