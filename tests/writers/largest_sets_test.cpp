// The fast table writers' blocks at the end of the largest sets, whose last
// patterns lie within one block of the largest int: every pattern is handed
// out once, in blocks that stop at the set's end.
#include <gtest/gtest.h>

#include <climits>

#include "membership/membership.hpp"
#include "writers/fast/labelled_blocks.hpp"
#include "support/test_polygons.hpp"

namespace {

// 65534 x 32769 = 2^31 - 2 patterns, the largest grid below the limit whose
// axes fit in tables.
constexpr GridPoints kLargestGrid{65534, 32769};
constexpr int kLargestPatterns = 2147483646;

struct BlockCount {
    long long patterns = 0;
    int blocks = 0;
    int lastCount = 0;
};

BlockCount countBlocks(const LabelledBlocks& blocks, int begin, int end) {
    BlockCount count;
    blocks.forEach(begin, end, [&](const LabelledBlock& block) {
        count.patterns += block.count;
        ++count.blocks;
        count.lastCount = block.count;
    });
    return count;
}

TEST(LargestSets, LastBlocksEndAtTheSetsEnd) {
    static_assert(static_cast<long long>(kLargestGrid.nx) * kLargestGrid.ny == kLargestPatterns);
    static_assert(kLargestPatterns > INT_MAX - LabelledBlock::kBlock);
    TestPolygons polygons({shapes::kCentreSquare});
    polygons.withLines();
    const Membership gridMembership(polygons.view(), cellsFor(kLargestGrid));
    const LabelledBlocks grid(kLargestGrid, gridMembership);
    ASSERT_TRUE(grid.anyStart());
    const DrawnPoints drawn{7};
    const Membership drawnMembership(polygons.view(), cellsFor(drawn));
    const LabelledBlocks points(drawn, drawnMembership);
    // From a block's start and from within one, as a chunk may begin.
    for (const int first : {kLargestPatterns - 3 * LabelledBlock::kBlock, kLargestPatterns - 100}) {
        for (const LabelledBlocks* blocks : {&grid, &points}) {
            SCOPED_TRACE(std::to_string(first) + (blocks == &grid ? " grid" : " drawn"));
            const BlockCount count = countBlocks(*blocks, first, kLargestPatterns);
            EXPECT_EQ(count.patterns, kLargestPatterns - first);
            EXPECT_EQ(count.blocks, (kLargestPatterns - first + LabelledBlock::kBlock - 1) / LabelledBlock::kBlock);
            EXPECT_EQ(count.lastCount, (kLargestPatterns - first) % LabelledBlock::kBlock == 0
                                           ? LabelledBlock::kBlock
                                           : (kLargestPatterns - first) % LabelledBlock::kBlock);
        }
    }
}

}  // namespace
