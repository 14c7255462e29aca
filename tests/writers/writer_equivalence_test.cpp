// The pattern file of every format's fast writer against its plain writer,
// byte for byte, each called on the same set: grids, given points and test sets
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
#include "files/output_file.hpp"
#include "formats/format_table.hpp"
#include "formats/set_files.hpp"
#include "sets/grid_axis.hpp"
#include "sets/pattern_sets.hpp"
#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"
#include "support/test_polygons.hpp"
#include "support/transcript.hpp"
#include "writers/fast/labelled_blocks.hpp"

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

// The plain and the fast writer of each format on the same set: the same
// files.
void expectFilesAgree(const TestPolygons& list, const SetOfFile& set, const ScratchDirectory& directory) {
    for (const FileFormat& format : fileFormats()) {
        if (format.writeFast == nullptr) continue;  // the plain writer is the only one
        SCOPED_TRACE(format.name);
        const std::string fast = fileNameOf(format.kind, base(directory, "fast"));
        const std::string plain = fileNameOf(format.kind, base(directory, "plain"));
        ASSERT_TRUE(format.writeFast(fast, list.view(), set, nullptr).written());
        ASSERT_TRUE(format.writePlain(plain, list.view(), set, nullptr).written());
        expectSameFile(fast, plain);
    }
}

void expectGridFilesAgree(const TestPolygons& list, const GridSize& size, const ScratchDirectory& directory) {
    expectFilesAgree(list, TrainingSet{GridPoints{size.nx, size.ny}, size.nx * size.ny}, directory);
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
    expectFilesAgree(list, TestSet{static_cast<int>(xs.size()), DrawnPoints::given(xs.data(), ys.data())}, directory);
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
    ASSERT_GT(2 * polygons + 2, static_cast<int>(OutputFile::kMaxReserve));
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
            for (const FileFormat& format : fileFormats()) {
                if (format.writeFast == nullptr) continue;
                SCOPED_TRACE(format.name);
                const auto name = [&](const char* tag) { return fileNameOf(format.kind, base(directory, tag)); };
                ASSERT_TRUE(format.writePlain(name("plain"), list.view(), TestSet{n, given}, nullptr).written());
                for (const auto& [tag, written] :
                     {std::pair{"fast", format.writeFast(name("fast"), list.view(), TestSet{n, drawn}, nullptr)},
                      std::pair{"drawn", format.writePlain(name("drawn"), list.view(), TestSet{n, drawn}, nullptr)},
                      std::pair{"library",
                                writeSetFile(format.kind, base(directory, "library"), list.view(), TestSet{n, byLibrary})}}) {
                    ASSERT_TRUE(written.written()) << tag;
                    expectSameFile(name(tag), name("plain"));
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

// The entry point takes a format's plain writer for a set of fewer patterns
// than its row's fastFrom and the fast one from there on: either side of
// that boundary the file is the plain writer's, and only the fast path asks
// for working storage beyond the file's buffer.
TEST(WriterEquivalence, EntryPointOnBothSidesOfEachFastBoundary) {
    const ScratchDirectory directory;
    TestPolygons list(shapes::kThreeOverlapping);
    list.withLines();
    const auto workingCallsOf = [](const std::function<WriteOutcome()>& write) {
        const long before = allocation::workingCalls();
        EXPECT_TRUE(write().written());
        return allocation::workingCalls() - before;
    };
    const auto expectBoundaryKept = [&](const FileFormat& format, const SetOfFile& set, int fastFrom) {
        const std::string plain = fileNameOf(format.kind, base(directory, "plain"));
        const long plainCalls = workingCallsOf([&] { return format.writePlain(plain, list.view(), set, nullptr); });
        const long entryCalls =
            workingCallsOf([&] { return writeSetFile(format.kind, base(directory, "entry"), list.view(), set); });
        expectSameFile(fileNameOf(format.kind, base(directory, "entry")), plain);
        EXPECT_EQ(entryCalls == plainCalls, set.size < fastFrom);
    };
    for (const FileFormat& format : fileFormats()) {
        const int fastFrom = format.fastFrom(list.count());
        for (const int n : {fastFrom - 1, fastFrom}) {
            SCOPED_TRACE(std::string(format.name) + ", " + std::to_string(n) + " points");
            std::vector<double> xs;
            std::vector<double> ys;
            drawnPoints(shapes::kThreeOverlapping, n, xs, ys);
            expectBoundaryKept(format, TestSet{n, DrawnPoints::given(xs.data(), ys.data())}, fastFrom);
        }
        // The grid on both sides of every format's boundary.
        for (const GridSize size : {GridSize{200, 300}, GridSize{400, 300}}) {
            SCOPED_TRACE(std::string(format.name) + ", " + std::to_string(size.nx * size.ny) + " grid points");
            expectBoundaryKept(format, TrainingSet{GridPoints{size.nx, size.ny}, size.nx * size.ny}, fastFrom);
        }
    }
}

}  // namespace
