// Memberships of many-vertex polygons built with less than they ask for:
// each refused working allocation, and the cells' classification cut short,
// leave the same labels and the same column runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/allocation.hpp"
#include "membership/many_edge_cells.hpp"
#include "membership/membership.hpp"
#include "support/many_edges_checks.hpp"
#include "support/test_polygons.hpp"

namespace {

using namespace many_edges;

// Each working allocation of a membership with a many-vertex polygon refused
// in turn: the tree's, the cells', the filter's, the table's. Whatever is left
// gives the same labels and the same runs.
TEST(ManyEdgesFallBacks, EveryRefusedAllocationLeavesTheSameLabels) {
    const std::vector<PolygonCorners> polygons = {kTriangle, circle(200, 0.5, 0.5, 0.4)};
    TestPolygons list(polygons);
    list.withLines();
    std::vector<double> xs;
    std::vector<double> ys;
    pointsNearEdges(list, polygons, 5, xs, ys);
    const std::vector<unsigned> expected = expectedMasks(list, xs, ys);
    const long before = allocation::workingCalls();
    {
        const Membership all(list.view(), Membership::Cells::Table);
        ASSERT_TRUE(all.heldByEdges(1));
    }
    const long calls = allocation::workingCalls() - before;
    int withoutEdges = 0;
    for (long failing = 1; failing <= calls; ++failing) {
        SCOPED_TRACE("working allocation " + std::to_string(failing) + " of " + std::to_string(calls));
        allocation::failWorkingOnCall(failing);
        const Membership membership(list.view(), Membership::Cells::Table);
        allocation::failWorkingOnCall(0);
        if (!membership.heldByEdges(1)) ++withoutEdges;
        expectPointsAgree(membership, list, xs, ys, expected);
        expectColumnsAgree(membership, list, 300, columnsOf(polygons, 300, 5));
    }
    // The tree's and the cells' storage are refused in some of them.
    EXPECT_GE(withoutEdges, 5);
}

// The cells' classification cut short at budgets from none to ample: the
// cells it leaves are asked point by point, with the same labels.
TEST(ManyEdgesFallBacks, ACutShortClassificationLeavesTheSameLabels) {
    const std::vector<PolygonCorners> polygons = {circle(3000, 0.5, 0.5, 0.4), kHexagon};
    TestPolygons list(polygons);
    list.withLines();
    std::vector<double> xs;
    std::vector<double> ys;
    pointsNearEdges(list, polygons, 13, xs, ys);
    const std::vector<unsigned> expected = expectedMasks(list, xs, ys);
    for (const long budget : {1L, 40L, 700L, 5000L}) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        edge_cell_seams::setBudget(budget);
        const Membership membership(list.view(), Membership::Cells::Table);
        edge_cell_seams::setBudget(0);
        ASSERT_TRUE(membership.heldByEdges(0));
        expectPointsAgree(membership, list, xs, ys, expected);
        expectColumnsAgree(membership, list, 400, columnsOf(polygons, 400, 13));
    }
}

}  // namespace
