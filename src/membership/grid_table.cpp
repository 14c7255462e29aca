// The grid's membership table, each polygon's run of a column filled at once,
// or point by point where the Y axis cannot be tabled.
#include "membership/grid_table.hpp"

#include <algorithm>
#include <cstring>

#include "common/scratch.hpp"
#include "sets/grid_axis.hpp"
#include "sets/grid_walk.hpp"
#include "sets/point_blocks.hpp"

namespace {

bool fillByColumns(const Membership& membership, const GridPoints& grid, unsigned char* table, unsigned char* flags) {
    GridAxis ys;
    Scratch<ColumnRun> runs;
    if (!ys.build(grid.ny) || !runs.allocate(static_cast<std::size_t>(membership.polygons()))) return false;
    const auto count = static_cast<std::size_t>(grid.nx) * static_cast<std::size_t>(grid.ny);
    AxisWalk x(grid.nx);
    for (int i = 0; i < grid.nx; ++i, x.advance()) {
        membership.columnRuns(x.value(), ys, runs.get());
        for (int p = 0; p < membership.polygons(); ++p) {
            const ColumnRun& run = runs[static_cast<std::size_t>(p)];
            const std::size_t first = static_cast<std::size_t>(i) * grid.ny + run.begin;
            const auto length = static_cast<std::size_t>(run.end - run.begin);
            std::memset(table + static_cast<std::size_t>(p) * count + first, 1, length);
            std::memset(flags + first, 0, length);
        }
    }
    return true;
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
