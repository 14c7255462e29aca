// The five pattern files of the fast writers against the plain writers, byte
// for byte, each called on the same set: grids, given points and test sets
// drawn from seeds, of many sizes, polygon sets with vertical edges, points on
// borders, overlaps and many polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/allocation.hpp"
#include "files/pattern_file.hpp"
#include "pattern_format/csv_format.hpp"
#include "sets/grid_axis.hpp"
#include "sets/pattern_sets.hpp"
#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"
#include "support/test_polygons.hpp"
#include "support/transcript.hpp"
#include "writers/fast/chunking.hpp"
#include "writers/fast/fast_csv_writer.hpp"
#include "writers/fast/fast_matlab_writer.hpp"
#include "writers/fast/fast_npy_writer.hpp"
#include "writers/fast/fast_snns_lines.hpp"
#include "writers/fast/fast_snns_writer.hpp"
#include "writers/fast/fast_svmlight_writer.hpp"
#include "writers/fast/labelled_blocks.hpp"
#include "writers/matlab_writer.hpp"
#include "writers/plain/plain_table_writers.hpp"
#include "writers/plain/plain_writers.hpp"
#include "writers/snns_writer.hpp"
#include "writers/table_writers.hpp"

namespace fs = std::filesystem;

namespace {

// A file in the test's directory.
std::string base(const ScratchDirectory& directory, const std::string& name) {
    return (directory.path() / name).string();
}

// Equal files, or the first difference with some context around it.
void expectSameFile(const std::string& fastPath, const std::string& plainPath) {
    ASSERT_TRUE(fs::exists(fastPath)) << fastPath;
    const std::string fast = transcript::maskDates(file_text::read(fastPath));
    const std::string plain = transcript::maskDates(file_text::read(plainPath));
    if (fast == plain) return;
    std::size_t at = 0;
    while (at < fast.size() && at < plain.size() && fast[at] == plain[at]) ++at;
    const std::size_t from = at < 80 ? 0 : at - 80;
    ADD_FAILURE() << "files differ at byte " << at << " (sizes " << fast.size() << " and " << plain.size()
                  << ")\nfast:  ..." << fast.substr(from, 160) << "\nplain: ..." << plain.substr(from, 160);
}

// The polygon sets. Corners may be typed with vertices exactly on grid points,
// so that grid points fall on edges and vertices.
struct PolygonSet {
    const char* name;
    std::vector<PolygonCorners> polygons;
};


const std::vector<PolygonSet>& polygonSets() {
    static const std::vector<PolygonSet> sets = {
        {"OneTriangle", {shapes::kTriangle}},
        {"TriangleAndLowerLeftSquare", {shapes::kTriangle, shapes::kLowerLeftSquare}},
        {"OverlappingTriangleQuadrilateralHexagon", shapes::kThreeOverlapping},
        // Vertical edges on grid columns, every border on grid points.
        {"UnitSquareAndCentreSquare", {shapes::kUnitSquare, shapes::kCentreSquareReversed}},
        // The diagonal y = x passes through the grid points of square grids.
        {"DiagonalHalves", {{{0, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}}}},
        // Edges within a hair of vertical, and a sliver thinner than a grid step.
        {"NearlyVertical", {{{0.5, 0}, {0.5000000001, 1}, {0.4, 0.5}}, {{0.3, 0.1}, {0.3000001, 0.1}, {0.3, 0.9}}}},
        // Seven polygons: the outputs text no longer fits the fast line cell.
        {"SevenPolygons", shapes::manyTriangles(7)},
        // Labels of two digits; more polygons than a mask holds; more than
        // the table writers' label table holds.
        {"TwelvePolygons", shapes::manyTriangles(12)},
        {"FortyPolygons", shapes::manyTriangles(40)},
        {"PastTheLabelTable", shapes::manyTriangles(LabelledBlock::kTabledPolygons + 1)},
    };
    return sets;
}

struct GridSize {
    int nx;
    int ny;
};

// 4, 9, 100, 950 and 1000 patterns (the separators' 6 and 7 blanks), 20100
// (two groups of blocks), and shapes that put column ends inside blocks.
const GridSize kGridSizes[] = {{2, 2}, {3, 3}, {10, 10}, {3, 7}, {38, 25}, {40, 25}, {201, 100}, {7, 13}, {5, 201}};

// Sizes of the stored point sets: one point, a full block, a block and one,
// the separator change at 1000, two groups; and either side of the 64
// points the table writers label at a time.
const int kDrawnSizes[] = {1, 64, 65, 100, 101, 1000, 1001, 20100};

// The plain and the fast writer of each format on the same n points: the same
// files.
template <class Points>
void expectFilesAgree(const TestPolygons& list, int n, const Points& points, const ScratchDirectory& directory) {
    ASSERT_TRUE(writeFastSnns(base(directory, "fast"), n, list.head(), list.count(), points).written());
    ASSERT_TRUE(writePlainSnns(base(directory, "plain"), n, list.head(), list.count(), points).written());
    expectSameFile(base(directory, "fast.pat"), base(directory, "plain.pat"));

    ASSERT_TRUE(writeFastMatlab(base(directory, "fast"), n, list.head(), list.count(), points).written());
    ASSERT_TRUE(writePlainMatlab(base(directory, "plain"), n, list.head(), list.count(), points).written());
    expectSameFile(base(directory, "fast.m"), base(directory, "plain.m"));

    ASSERT_TRUE(writeFastCsv(base(directory, "fast"), n, list.head(), list.count(), points).written());
    ASSERT_TRUE(writePlainCsv(base(directory, "plain"), n, list.head(), list.count(), points).written());
    expectSameFile(base(directory, "fast.csv"), base(directory, "plain.csv"));
    ASSERT_TRUE(writeFastNpy(base(directory, "fast"), n, list.head(), list.count(), points).written());
    ASSERT_TRUE(writePlainNpy(base(directory, "plain"), n, list.head(), list.count(), points).written());
    expectSameFile(base(directory, "fast.npy"), base(directory, "plain.npy"));
    ASSERT_TRUE(writeFastSvmlight(base(directory, "fast"), n, list.head(), list.count(), points).written());
    ASSERT_TRUE(writePlainSvmlight(base(directory, "plain"), n, list.head(), list.count(), points).written());
    expectSameFile(base(directory, "fast.svm"), base(directory, "plain.svm"));
}

void expectGridFilesAgree(const TestPolygons& list, const GridSize& size, const ScratchDirectory& directory) {
    expectFilesAgree(list, size.nx * size.ny, GridPoints{size.nx, size.ny}, directory);
}

// Vertices, edge midpoints and points a tolerance's width either side of
// them, then points drawn as the test set draws them, and a few values the
// test set never draws (not multiples of 2^-31, outside the square).
void drawnPoints(const std::vector<PolygonCorners>& polygons, int n, std::vector<double>& xs, std::vector<double>& ys) {
    const double offsets[] = {0, 1e-10, -1e-10, 2e-10, -2e-10, 5e-11, -5e-11};
    for (const PolygonCorners& corners : polygons) {
        for (std::size_t v = 0; v < corners.size(); ++v) {
            const auto& [x1, y1] = corners[v];
            const auto& [x2, y2] = corners[(v + 1) % corners.size()];
            for (double offset : offsets) {
                xs.push_back(x1);
                ys.push_back(y1 + offset);
                xs.push_back((x1 + x2) / 2 + offset);
                ys.push_back((y1 + y2) / 2);
            }
        }
    }
    const double odd[] = {0.1, 1.0 / 3, 0.9999999, 1.0, 1.5, -0.25, 1e-300, -0.0};
    for (double value : odd) {
        xs.push_back(value);
        ys.push_back(0.5);
        xs.push_back(0.5);
        ys.push_back(value);
    }
    std::mt19937 random(12345);
    while (xs.size() < static_cast<std::size_t>(n)) {
        xs.push_back(static_cast<double>(random() & 0x7fffffff) / 2147483648.0);
        ys.push_back(static_cast<double>(random() & 0x7fffffff) / 2147483648.0);
    }
    xs.resize(n);
    ys.resize(n);
}

void expectDrawnFilesAgree(const TestPolygons& list, const std::vector<double>& xs, const std::vector<double>& ys,
                           const ScratchDirectory& directory) {
    expectFilesAgree(list, static_cast<int>(xs.size()), DrawnPoints::given(xs.data(), ys.data()), directory);
}

TEST(WriterEquivalence, TrainingGrids) {
    const ScratchDirectory directory;
    for (const PolygonSet& set : polygonSets()) {
        TestPolygons list(set.polygons);
        list.withLines();
        for (const GridSize& size : kGridSizes) {
            SCOPED_TRACE(std::string(set.name) + " " + std::to_string(size.nx) + "x" + std::to_string(size.ny));
            expectGridFilesAgree(list, size, directory);
        }
    }
}

TEST(WriterEquivalence, TestSets) {
    const ScratchDirectory directory;
    for (const PolygonSet& set : polygonSets()) {
        TestPolygons list(set.polygons);
        list.withLines();
        for (int n : kDrawnSizes) {
            SCOPED_TRACE(std::string(set.name) + " " + std::to_string(n) + " points");
            std::vector<double> xs;
            std::vector<double> ys;
            drawnPoints(set.polygons, n, xs, ys);
            expectDrawnFilesAgree(list, xs, ys, directory);
        }
    }
}

// A Y axis too long to table: the grid is walked point by point.
TEST(WriterEquivalence, GridBeyondTheTabledAxis) {
    const ScratchDirectory directory;
    TestPolygons list(shapes::kThreeOverlapping);
    list.withLines();
    expectGridFilesAgree(list, {2, GridAxis::kMaxTabled + 1}, directory);
}

// More polygons than one reserve of the output buffer holds outputs for: a
// pattern line is longer than any fixed room.
TEST(WriterEquivalence, LinesLongerThanTheLargestReserve) {
    const ScratchDirectory directory;
    const int polygons = 33000;
    ASSERT_GT(2 * polygons + 2, static_cast<int>(PatternFile::kMaxReserve));
    TestPolygons list(shapes::manyTriangles(polygons));
    list.withLines();
    expectGridFilesAgree(list, {2, 3}, directory);
    std::vector<double> xs = {0.0, 0.5, 1.0 / polygons, 0.25, 0.999};
    std::vector<double> ys = {0.0, 0.5, 0.5 / polygons, 0.25, 0.001};
    expectDrawnFilesAgree(list, xs, ys, directory);
}

// Sets of many chunks, formatted on several threads: a grid of 1000 x 640,
// whose every file takes 8 chunks or more, and as many stored points; then
// the same points with values in the middle that print longer than 8
// characters, so that a chunk comes out longer than announced and the rest
// of the file is written through the buffer.
TEST(WriterEquivalence, SetsOfManyChunks) {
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

// Test sets drawn from seeds, each chunk of the fast writers drawing its own
// points from its first pattern on: the fast writer's file is the plain
// writer's on the same points given as arrays, drawn here by rand() itself.
// Points the library's rand() draws, through the entry points, come in one
// run for each section, with the same files.
TEST(WriterEquivalence, TestSetsDrawnFromSeeds) {
    const ScratchDirectory directory;
    TestPolygons list(shapes::kThreeOverlapping);
    list.withLines();
    for (const unsigned seed : {1u, 20240607u, 4294967295u}) {
        for (const int n : {1001, 640000}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(n) + " points");
            std::vector<double> xs(static_cast<std::size_t>(n));
            std::vector<double> ys(xs.size());
            std::srand(seed);
            for (std::size_t k = 0; k < xs.size(); ++k) {
                xs[k] = std::rand() / 2147483648.0;
                ys[k] = std::rand() / 2147483648.0;
            }
            const DrawnPoints given = DrawnPoints::given(xs.data(), ys.data());
            const DrawnPoints drawn = makeTestSet(n, 2, 0.5, seed, RandSource::Quickest).points;
            const DrawnPoints byLibrary = makeTestSet(n, 2, 0.5, seed, RandSource::Library).points;
            ASSERT_TRUE(!drawn.byLibrary && byLibrary.byLibrary);
            const struct {
                const char* extension;
                std::function<WriteOutcome(const std::string&, const DrawnPoints&)> fast;
                std::function<WriteOutcome(const std::string&, const DrawnPoints&)> plain;
                std::function<WriteOutcome(const std::string&, const DrawnPoints&)> entry;
            } writers[] = {
                {".pat", [&](auto& name, auto& points) { return writeFastSnns(name, n, list.head(), list.count(), points); },
                 [&](auto& name, auto& points) { return writePlainSnns(name, n, list.head(), list.count(), points); },
                 [&](auto& name, auto& points) { return ScriviSNNS(name, n, list.head(), list.count(), points); }},
                {".m", [&](auto& name, auto& points) { return writeFastMatlab(name, n, list.head(), list.count(), points); },
                 [&](auto& name, auto& points) { return writePlainMatlab(name, n, list.head(), list.count(), points); },
                 [&](auto& name, auto& points) { return ScriviMatlab(name, n, list.head(), list.count(), points); }},
                {".csv", [&](auto& name, auto& points) { return writeFastCsv(name, n, list.head(), list.count(), points); },
                 [&](auto& name, auto& points) { return writePlainCsv(name, n, list.head(), list.count(), points); },
                 [&](auto& name, auto& points) { return writeCsvFile(name, n, list.head(), list.count(), points); }},
                {".npy", [&](auto& name, auto& points) { return writeFastNpy(name, n, list.head(), list.count(), points); },
                 [&](auto& name, auto& points) { return writePlainNpy(name, n, list.head(), list.count(), points); },
                 [&](auto& name, auto& points) { return writeNpyFile(name, n, list.head(), list.count(), points); }},
                {".svm",
                 [&](auto& name, auto& points) { return writeFastSvmlight(name, n, list.head(), list.count(), points); },
                 [&](auto& name, auto& points) { return writePlainSvmlight(name, n, list.head(), list.count(), points); },
                 [&](auto& name, auto& points) { return writeSvmlightFile(name, n, list.head(), list.count(), points); }},
            };
            for (const auto& writer : writers) {
                SCOPED_TRACE(writer.extension);
                const std::string plain = base(directory, "plain");
                ASSERT_TRUE(writer.plain(plain, given).written());
                for (const auto& [name, written] :
                     {std::pair{"fast", writer.fast(base(directory, "fast"), drawn)},
                      std::pair{"drawn", writer.plain(base(directory, "drawn"), drawn)},
                      std::pair{"library", writer.entry(base(directory, "library"), byLibrary)}}) {
                    ASSERT_TRUE(written.written()) << name;
                    expectSameFile(base(directory, name) + writer.extension, plain + writer.extension);
                }
            }
        }
    }
}

// Lines far longer than their labels and features promise: a run of points
// whose X lies far outside the unit square makes an svmlight chunk outgrow
// the room its section gives it, and that chunk and those after it go
// through the file's buffer.
TEST(WriterEquivalence, ChunksOutgrowingTheirRoom) {
    const ScratchDirectory directory;
    TestPolygons list(shapes::kThreeOverlapping);
    list.withLines();
    std::vector<double> xs;
    std::vector<double> ys;
    std::mt19937 random(778);
    for (int k = 0; k < 640000; ++k) {
        xs.push_back(static_cast<double>(random() & 0x7fffffff) / 2147483648.0);
        ys.push_back(static_cast<double>(random() & 0x7fffffff) / 2147483648.0);
    }
    for (int k = 100000; k < 200000; ++k) xs[k] = 1e30;
    expectDrawnFilesAgree(list, xs, ys, directory);
}

// Each working allocation of each writer refused in turn, for polygon sets on
// both sides of every label path: whatever fast path is left out, the file is
// the same.
TEST(WriterEquivalence, EveryWorkingAllocationRefusedInTurn) {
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

// ScriviSNNS and ScriviMatlab take the plain writer for a set of less than
// one chunk and the fast one from one chunk on: either side of the boundary
// the file is the plain writer's, and only the fast path asks for working
// storage beyond the file's buffer.
TEST(WriterEquivalence, EntryPointsOnBothSidesOfOneChunk) {
    const ScratchDirectory directory;
    TestPolygons list(shapes::kThreeOverlapping);
    list.withLines();
    const auto workingCallsOf = [](const std::function<WriteOutcome()>& write) {
        const long before = allocation::workingCalls();
        EXPECT_TRUE(write().written());
        return allocation::workingCalls() - before;
    };
    const int snnsChunk = PatternRanges::patternsPerChunk(snnsLineBytes(list.count()));
    const int matlabChunk = matlabChunkPatterns();
    for (const int n : {snnsChunk - 1, snnsChunk, matlabChunk - 1, matlabChunk}) {
        SCOPED_TRACE(std::to_string(n) + " points");
        std::vector<double> xs;
        std::vector<double> ys;
        drawnPoints(shapes::kThreeOverlapping, n, xs, ys);
        const DrawnPoints points = DrawnPoints::given(xs.data(), ys.data());

        const long plainSnns = workingCallsOf(
            [&] { return writePlainSnns(base(directory, "plain"), n, list.head(), list.count(), points); });
        const long entrySnns = workingCallsOf(
            [&] { return ScriviSNNS(base(directory, "entry"), n, list.head(), list.count(), points); });
        expectSameFile(base(directory, "entry.pat"), base(directory, "plain.pat"));
        if (n < snnsChunk) {
            EXPECT_EQ(entrySnns, plainSnns);
        } else {
            EXPECT_GT(entrySnns, plainSnns);
        }

        const long plainMatlab = workingCallsOf([&] {
            return writePlainMatlab(base(directory, "plain"), n, list.head(), list.count(), points);
        });
        const long entryMatlab = workingCallsOf([&] {
            return ScriviMatlab(base(directory, "entry"), n, list.head(), list.count(), points);
        });
        expectSameFile(base(directory, "entry.m"), base(directory, "plain.m"));
        if (n < matlabChunk) {
            EXPECT_EQ(entryMatlab, plainMatlab);
        } else {
            EXPECT_GT(entryMatlab, plainMatlab);
        }
    }
    // The table formats' entry points on both sides of their chunk.
    const int tableChunk = PatternRanges::patternsPerChunk(csv_format::lineBytes(list.count()));
    for (const int n : {tableChunk - 1, tableChunk}) {
        SCOPED_TRACE(std::to_string(n) + " points, table formats");
        std::vector<double> xs;
        std::vector<double> ys;
        drawnPoints(shapes::kThreeOverlapping, n, xs, ys);
        const DrawnPoints points = DrawnPoints::given(xs.data(), ys.data());
        const struct {
            const char* extension;
            std::function<WriteOutcome(const std::string&)> plain;
            std::function<WriteOutcome(const std::string&)> entry;
        } tables[] = {
            {".csv", [&](const std::string& name) { return writePlainCsv(name, n, list.head(), list.count(), points); },
             [&](const std::string& name) { return writeCsvFile(name, n, list.head(), list.count(), points); }},
            {".npy", [&](const std::string& name) { return writePlainNpy(name, n, list.head(), list.count(), points); },
             [&](const std::string& name) { return writeNpyFile(name, n, list.head(), list.count(), points); }},
            {".svm",
             [&](const std::string& name) { return writePlainSvmlight(name, n, list.head(), list.count(), points); },
             [&](const std::string& name) { return writeSvmlightFile(name, n, list.head(), list.count(), points); }},
        };
        for (const auto& table : tables) {
            const long plain = workingCallsOf([&] { return table.plain(base(directory, "plain")); });
            const long entry = workingCallsOf([&] { return table.entry(base(directory, "entry")); });
            expectSameFile(base(directory, std::string("entry") + table.extension),
                           base(directory, std::string("plain") + table.extension));
            EXPECT_EQ(entry == plain, n < tableChunk) << table.extension;
        }
    }
    // The grid on both sides of both boundaries.
    for (const GridSize size : {GridSize{200, 300}, GridSize{400, 300}}) {
        const int n = size.nx * size.ny;
        SCOPED_TRACE(std::to_string(n) + " grid points");
        const GridPoints grid{size.nx, size.ny};
        const long plainSnns = workingCallsOf(
            [&] { return writePlainSnns(base(directory, "plain"), n, list.head(), list.count(), grid); });
        const long entrySnns =
            workingCallsOf([&] { return ScriviSNNS(base(directory, "entry"), n, list.head(), list.count(), grid); });
        expectSameFile(base(directory, "entry.pat"), base(directory, "plain.pat"));
        const long plainMatlab = workingCallsOf([&] {
            return writePlainMatlab(base(directory, "plain"), n, list.head(), list.count(), grid);
        });
        const long entryMatlab = workingCallsOf([&] {
            return ScriviMatlab(base(directory, "entry"), n, list.head(), list.count(), grid);
        });
        expectSameFile(base(directory, "entry.m"), base(directory, "plain.m"));
        const bool belowBoth = n < snnsChunk && n < matlabChunk;
        const bool aboveBoth = n >= snnsChunk && n >= matlabChunk;
        ASSERT_TRUE(belowBoth || aboveBoth);
        EXPECT_EQ(entrySnns == plainSnns, belowBoth);
        EXPECT_EQ(entryMatlab == plainMatlab, belowBoth);
    }
}

}  // namespace
