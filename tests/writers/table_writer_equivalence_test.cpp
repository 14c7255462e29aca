// The CSV, NumPy and svmlight files of the fast writers against the plain
// fprintf writers, byte for byte: one polygon, overlapping polygons, points
// on edges, the smallest grid, sets of many chunks, values that print long,
// more polygons than a label table holds, and every working allocation
// refused in turn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/allocation.hpp"
#include "sets/grid_axis.hpp"
#include "support/test_polygons.hpp"
#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"
#include "writers/plain_table_writers.hpp"
#include "writers/labelled_blocks.hpp"
#include "writers/table_writers.hpp"

namespace fs = std::filesystem;

namespace {

// A file of the scratch directory.
std::string inDirectory(const ScratchDirectory& directory, const std::string& name) {
    return (directory.path() / name).string();
}

void expectSameFile(const std::string& fastPath, const std::string& plainPath) {
    ASSERT_TRUE(fs::exists(fastPath)) << fastPath;
    const std::string fast = file_text::read(fastPath);
    const std::string plain = file_text::read(plainPath);
    if (fast == plain) return;
    std::size_t at = 0;
    while (at < fast.size() && at < plain.size() && fast[at] == plain[at]) ++at;
    const std::size_t from = at < 80 ? 0 : at - 80;
    ADD_FAILURE() << fastPath << " differs at byte " << at << " (sizes " << fast.size() << " and " << plain.size()
                  << ")\nfast:     ..." << fast.substr(from, 160) << "\nbaseline: ..." << plain.substr(from, 160);
}



struct PolygonSet {
    const char* name;
    std::vector<PolygonCorners> polygons;
};

const std::vector<PolygonSet>& polygonSets() {
    static const std::vector<PolygonSet> sets = {
        {"OnePolygon", {shapes::kOverlappingTriangle}},
        {"OverlappingPolygons", shapes::kThreeOverlapping},
        // Every border on grid points, and the diagonal through the grid's
        // points: points on edges and vertices.
        {"PointsOnEdges", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}}},
        {"DiagonalHalves", {{{0, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}}}},
        // Labels of two digits; more polygons than a mask holds; more than
        // the label table holds.
        {"TwelvePolygons", shapes::manyTriangles(12)},
        {"FortyPolygons", shapes::manyTriangles(40)},
        {"PastTheLabelTable", shapes::manyTriangles(LabelledBlock::kTabledPolygons + 1)},
    };
    return sets;
}

struct Grid {
    int nx;
    int ny;
};
const Grid kGrids[] = {{2, 2}, {3, 3}, {7, 13}, {38, 25}, {201, 100}};

void expectGridFilesAgree(const TestPolygons& list, const Grid& size, const ScratchDirectory& directory) {
    const int n = size.nx * size.ny;
    const GridPoints grid{size.nx, size.ny};
    const std::string fast = inDirectory(directory, "fast");
    ASSERT_TRUE(writeFastCsv(fast, n, list.head(), list.count(), grid).written());
    ASSERT_TRUE(writePlainCsv(inDirectory(directory, "plain"), n, list.head(), list.count(), grid).written());
    expectSameFile(fast + ".csv", inDirectory(directory, "plain.csv"));
    ASSERT_TRUE(writeFastNpy(fast, n, list.head(), list.count(), grid).written());
    ASSERT_TRUE(writePlainNpy(inDirectory(directory, "plain"), n, list.head(), list.count(), grid).written());
    expectSameFile(fast + ".npy", inDirectory(directory, "plain.npy"));
    ASSERT_TRUE(writeFastSvmlight(fast, n, list.head(), list.count(), grid).written());
    ASSERT_TRUE(writePlainSvmlight(inDirectory(directory, "plain"), n, list.head(), list.count(), grid).written());
    expectSameFile(fast + ".svm", inDirectory(directory, "plain.svm"));
}

void expectDrawnFilesAgree(const TestPolygons& list, const std::vector<double>& xs, const std::vector<double>& ys,
                           const ScratchDirectory& directory) {
    const int n = static_cast<int>(xs.size());
    const DrawnPoints points{xs.data(), ys.data()};
    const std::string fast = inDirectory(directory, "fast");
    ASSERT_TRUE(writeFastCsv(fast, n, list.head(), list.count(), points).written());
    ASSERT_TRUE(writePlainCsv(inDirectory(directory, "plain"), n, list.head(), list.count(), points).written());
    expectSameFile(fast + ".csv", inDirectory(directory, "plain.csv"));
    ASSERT_TRUE(writeFastNpy(fast, n, list.head(), list.count(), points).written());
    ASSERT_TRUE(writePlainNpy(inDirectory(directory, "plain"), n, list.head(), list.count(), points).written());
    expectSameFile(fast + ".npy", inDirectory(directory, "plain.npy"));
    ASSERT_TRUE(writeFastSvmlight(fast, n, list.head(), list.count(), points).written());
    ASSERT_TRUE(writePlainSvmlight(inDirectory(directory, "plain"), n, list.head(), list.count(), points).written());
    expectSameFile(fast + ".svm", inDirectory(directory, "plain.svm"));
}

// Vertices and edge midpoints, exactly and a hair either side, then points
// drawn as the test set draws them.
void drawnPoints(const std::vector<PolygonCorners>& polygons, int n, std::vector<double>& xs, std::vector<double>& ys) {
    for (const PolygonCorners& corners : polygons) {
        for (std::size_t v = 0; v < corners.size(); ++v) {
            const auto& [x1, y1] = corners[v];
            const auto& [x2, y2] = corners[(v + 1) % corners.size()];
            for (double offset : {0.0, 1e-10, -1e-10}) {
                xs.push_back(x1);
                ys.push_back(y1 + offset);
                xs.push_back((x1 + x2) / 2 + offset);
                ys.push_back((y1 + y2) / 2);
            }
        }
    }
    std::mt19937 random(4321);
    while (xs.size() < static_cast<std::size_t>(n)) {
        xs.push_back(static_cast<double>(random() & 0x7fffffff) / 2147483648.0);
        ys.push_back(static_cast<double>(random() & 0x7fffffff) / 2147483648.0);
    }
    xs.resize(n);
    ys.resize(n);
}

TEST(TableWriterEquivalence, TrainingGrids) {
    const ScratchDirectory directory;
    for (const PolygonSet& set : polygonSets()) {
        TestPolygons list(set.polygons);
        list.withLines();
        for (const Grid& size : kGrids) {
            SCOPED_TRACE(std::string(set.name) + " " + std::to_string(size.nx) + "x" + std::to_string(size.ny));
            expectGridFilesAgree(list, size, directory);
        }
    }
}

TEST(TableWriterEquivalence, TestSets) {
    const ScratchDirectory directory;
    for (const PolygonSet& set : polygonSets()) {
        TestPolygons list(set.polygons);
        list.withLines();
        for (int n : {1, 64, 65, 1001}) {
            SCOPED_TRACE(std::string(set.name) + " " + std::to_string(n) + " points");
            std::vector<double> xs;
            std::vector<double> ys;
            drawnPoints(set.polygons, n, xs, ys);
            expectDrawnFilesAgree(list, xs, ys, directory);
        }
    }
}

// Sets of many chunks, formatted on several threads; then values in the
// middle that print longer than 8 characters, so that a chunk comes out
// longer than announced and the rest goes through the buffer.
TEST(TableWriterEquivalence, SetsOfManyChunks) {
    const ScratchDirectory directory;
    TestPolygons list(shapes::kThreeOverlapping);
    list.withLines();
    expectGridFilesAgree(list, {1000, 640}, directory);
    std::vector<double> xs;
    std::vector<double> ys;
    std::mt19937 random(777);
    for (int k = 0; k < 640000; ++k) {
        xs.push_back(static_cast<double>(random() & 0x7fffffff) / 2147483648.0);
        ys.push_back(static_cast<double>(random() & 0x7fffffff) / 2147483648.0);
    }
    expectDrawnFilesAgree(list, xs, ys, directory);
    for (const double odd : {-0.25, -0.0, 10.0}) {
        xs[330000] = odd;
        ys[330001] = odd;
        expectDrawnFilesAgree(list, xs, ys, directory);
    }
}

// A Y axis too long to table: the grid is walked from its first point, in one run.
TEST(TableWriterEquivalence, GridBeyondTheTabledAxis) {
    const ScratchDirectory directory;
    TestPolygons list(shapes::kThreeOverlapping);
    list.withLines();
    expectGridFilesAgree(list, {2, GridAxis::kMaxTabled + 1}, directory);
}

// Lines longer than the largest reserve: outputs and labels in pieces.
TEST(TableWriterEquivalence, LinesLongerThanTheLargestReserve) {
    const ScratchDirectory directory;
    TestPolygons list(shapes::manyTriangles(33000));
    list.withLines();
    expectGridFilesAgree(list, {2, 3}, directory);
    // Points inside many of the triangles at once: on the diagonal, where they touch.
    std::vector<double> xs = {0.0, 0.5, 1.0 / 33000, 0.25, 0.999};
    std::vector<double> ys = {0.0, 0.5, 0.5 / 33000, 0.25, 0.001};
    expectDrawnFilesAgree(list, xs, ys, directory);
}

// Each working allocation refused in turn: whatever fast path is left out,
// the files are the same.
TEST(TableWriterEquivalence, EveryWorkingAllocationRefusedInTurn) {
    const ScratchDirectory directory;
    for (const PolygonSet& set : polygonSets()) {
        TestPolygons list(set.polygons);
        list.withLines();
        std::vector<double> xs;
        std::vector<double> ys;
        drawnPoints(set.polygons, 1001, xs, ys);
        const std::function<void()> writers[] = {
            [&] { expectGridFilesAgree(list, {38, 25}, directory); },
            [&] { expectDrawnFilesAgree(list, xs, ys, directory); },
        };
        for (const std::function<void()>& write : writers) withEachWorkingAllocationRefused(set.name, write);
    }
}

}  // namespace
