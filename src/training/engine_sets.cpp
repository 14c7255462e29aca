// The points taken a block at a time, the held ones kept, then labelled by
// Membership polygon by polygon, the no-polygon output last.
#include "training/engine_sets.hpp"

#include <algorithm>

#include "membership/membership.hpp"
#include "sets/point_blocks.hpp"
#include "training/training_settings.hpp"

namespace {

// Lays outputs out as held rows of outputUnits bytes, all zero at first. If one array cannot be
// had, resetting set drops those already made, so a caller never sees a half-filled set.
bool allocate(PatternSet& set, SetKind kind, int held, int outputs) {
    set = PatternSet{};
    set.kind = kind;
    set.size = held;
    set.outputUnits = outputs;
    set.xs = allocation::zeroedArray<double>(static_cast<std::size_t>(held));
    set.ys = allocation::zeroedArray<double>(static_cast<std::size_t>(held));
    set.outputs = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(held) * outputs);
    if (set.xs && set.ys && set.outputs) return true;
    set = PatternSet{};
    return false;
}

// Takes the size points of blocks, keeping the held ones, then labels them.
bool fill(const PolygonList& polygons, PointBlocks& blocks, int size, SetKind kind, PatternSet& set) {
    // Drawn points come with their codes, which the cell table looks up; the
    // grid's do not.
    const Membership::Cells cells = kind == SetKind::Test ? Membership::Cells::Table : Membership::Cells::NoTable;
    const int outputs = polygons.count() + 1;
    const int held = heldPatterns(size, outputs);
    if (!allocate(set, kind, held, outputs)) return false;
    int kept = 0;
    // The index in the full set of the next point to keep. The single forward pass relies on
    // heldPatternOf growing with kept: an index already passed would never match, and nothing more
    // would be kept.
    long long next = heldPatternOf(0, size, held);
    for (int start = 0; start < size && kept < held; start += PointBlocks::kMaxBlock) {
        const PointBlock block = blocks.next(std::min(PointBlocks::kMaxBlock, size - start));
        // Testing kept here and in the outer loop ends the pass at the last held point, leaving
        // later blocks untaken.
        for (int k = 0; k < block.count && kept < held; ++k) {
            if (start + k != next) continue;
            set.xs[kept] = block.x[k];
            set.ys[kept] = block.y[k];
            // Asked only while kept < held, so heldPatternOf never gets an index past the sample.
            if (++kept < held) next = heldPatternOf(kept, size, held);
        }
    }
    const Membership membership(polygons.view(), cells);
    unsigned char inside[PointBlocks::kMaxBlock];
    for (int start = 0; start < held; start += PointBlocks::kMaxBlock) {
        // A view into set's own arrays, so the kept points are labelled in place without a copy.
        const PointBlock block{set.xs.get() + start, set.ys.get() + start, std::min(PointBlocks::kMaxBlock, held - start)};
        unsigned char* rows = set.outputs.get() + static_cast<std::size_t>(start) * outputs;
        // Each row starts as "in no polygon", and the first polygon that holds the point clears
        // that mark. With 3 polygons, a point in 0 and 2 ends as 1 0 1 0, a point in none as 0 0 0
        // 1.
        for (int k = 0; k < block.count; ++k) rows[static_cast<std::size_t>(k) * outputs + outputs - 1] = 1;
        for (int p = 0; p < polygons.count(); ++p) {
            membership.row(p, block, inside);
            for (int k = 0; k < block.count; ++k) {
                if (inside[k] == 0) continue;
                // The cast comes before the product, so the offset is computed in std::size_t and
                // not in int.
                rows[static_cast<std::size_t>(k) * outputs + p] = 1;
                rows[static_cast<std::size_t>(k) * outputs + outputs - 1] = 0;
            }
        }
    }
    return true;
}

}  // namespace

bool makeGridSet(const PolygonList& polygons, int nx, int ny, PatternSet& set) {
    PointBlocks blocks(GridPoints{nx, ny});
    // The kind does more than tag the set: fill also chooses from it how Membership looks up
    // cells.
    return fill(polygons, blocks, nx * ny, SetKind::Training, set);
}

bool makeDrawnSet(const PolygonList& polygons, const TestSet& test, PatternSet& set) {
    PointBlocks blocks(test.points, 0);
    return fill(polygons, blocks, test.size, SetKind::Test, set);
}
