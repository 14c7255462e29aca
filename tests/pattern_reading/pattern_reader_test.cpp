// Pattern files written by the program read back: both formats of training
// grids and test sets of many sizes give the points as printed, the outputs
// the membership test gives, and the kind of set.
#include "formats/pattern_files.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "polygons/edge_lines.hpp"
#include "support/file_text.hpp"
#include "support/pattern_files.hpp"
#include "support/scratch_directory.hpp"
#include "support/test_polygons.hpp"

namespace {

// A coordinate as a reader of the file sees it: its six-decimal text.
double printed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%lf", value);
    return std::strtod(text, nullptr);
}

struct PolygonCase {
    const char* name;
    std::vector<PolygonCorners> polygons;
};

// One polygon; two that overlap; nine, more than the MATLAB test writer keeps
// in its flag bytes.
std::vector<PolygonCase> polygonCases() {
    std::vector<PolygonCorners> nine;
    for (int i = 0; i < 9; ++i) {
        const double a = i / 9.0;
        const double b = (i + 1) / 9.0;
        nine.push_back({{a, a}, {b, a}, {b, b}});
    }
    return {{"Triangle", {shapes::kTriangle}},
            {"TriangleAndLowerLeftSquare", {shapes::kTriangle, shapes::kLowerLeftSquare}},
            {"NinePolygons", nine}};
}

// Every pattern of the set read back against the points written and the
// membership test.
void expectSet(const PatternSet& set, SetKind kind, const TestPolygons& polygons, const pattern_files::Points& points) {
    ASSERT_EQ(set.size, static_cast<int>(points.xs.size()));
    ASSERT_EQ(set.outputUnits, polygons.count() + 1);
    EXPECT_EQ(set.kind, kind);
    for (int i = 0; i < set.size; ++i) {
        SCOPED_TRACE("pattern " + std::to_string(i + 1));
        ASSERT_EQ(set.xs[i], printed(points.xs[i]));
        ASSERT_EQ(set.ys[i], printed(points.ys[i]));
        const unsigned char* outputs = set.outputsOf(i);
        bool none = true;
        for (int p = 0; p < polygons.count(); ++p) {
            const int inside = InternoPol(polygons.at(p), points.xs[i], points.ys[i]);
            ASSERT_EQ(outputs[p], inside) << "polygon " << p + 1;
            none = none && inside == 0;
        }
        ASSERT_EQ(outputs[polygons.count()], none ? 1 : 0);
    }
}

void expectBothFormats(const std::string& base, SetKind kind, const TestPolygons& polygons,
                       const pattern_files::Points& points) {
    for (const char* extension : {".pat", ".m"}) {
        SCOPED_TRACE(base + extension);
        PatternSet set;
        const PatternReadOutcome outcome = readPatternFile(base + extension, set);
        ASSERT_TRUE(outcome.read) << outcome.refusal;
        expectSet(set, kind, polygons, points);
    }
}

// 4 and 9 patterns; one full block; 950 and 1000 (the separators' 6 and 7
// blanks); 20100 (two groups); 90000, more than one chunk of the reader.
const std::pair<int, int> kGrids[] = {{2, 2}, {3, 3}, {10, 10}, {38, 25}, {40, 25}, {201, 100}, {300, 300}};
// One point; a block and one; past the separator change; two groups; more
// than one chunk.
const int kTestSizes[] = {1, 101, 1001, 20100, 90000};

TEST(PatternReader, TrainingGridsInBothFormats) {
    const ScratchDirectory directory;
    for (const PolygonCase& polygonCase : polygonCases()) {
        TestPolygons polygons(polygonCase.polygons);
        polygons.withLines();
        for (const auto& [nx, ny] : kGrids) {
            SCOPED_TRACE(std::string(polygonCase.name) + " " + std::to_string(nx) + "x" + std::to_string(ny));
            const pattern_files::Points points = pattern_files::writeGrid("grid", polygons, nx, ny);
            expectBothFormats("grid", SetKind::Training, polygons, points);
        }
    }
}

TEST(PatternReader, TestSetsInBothFormats) {
    const ScratchDirectory directory;
    for (const PolygonCase& polygonCase : polygonCases()) {
        TestPolygons polygons(polygonCase.polygons);
        polygons.withLines();
        for (int n : kTestSizes) {
            SCOPED_TRACE(std::string(polygonCase.name) + " " + std::to_string(n) + " points");
            const pattern_files::Points points = pattern_files::drawnPoints(n, 1234u + n);
            pattern_files::writeTestPoints("points", polygons, points);
            expectBothFormats("points", SetKind::Test, polygons, points);
        }
    }
}

// An SNNS file does not say which set it holds: only a grid in the order the
// training set is written is one. Points on a grid in another order, or a
// grid that misses a point, are read as a test set.
TEST(PatternReader, SnnsKindFromThePoints) {
    const ScratchDirectory directory;
    TestPolygons polygons({shapes::kCentreSquare});
    polygons.withLines();
    pattern_files::Points grid = pattern_files::writeGrid("grid", polygons, 3, 4);

    struct Case {
        const char* name;
        pattern_files::Points points;
        SetKind kind;
    };
    pattern_files::Points swapped = grid;
    std::swap(swapped.ys[1], swapped.ys[2]);
    pattern_files::Points yOuter = grid;
    for (int i = 0; i < 12; ++i) {
        yOuter.xs[i] = grid.xs[(i % 3) * 4 + i / 3];
        yOuter.ys[i] = grid.ys[(i % 3) * 4 + i / 3];
    }
    pattern_files::Points missing = grid;
    missing.xs.pop_back();
    missing.ys.pop_back();
    const Case cases[] = {{"GridAsTestPoints", grid, SetKind::Training},
                          {"TwoPointsSwapped", swapped, SetKind::Test},
                          {"YOuter", yOuter, SetKind::Test},
                          {"LastPointMissing", missing, SetKind::Test},
                          {"OnePoint", {{0}, {0}}, SetKind::Test}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pattern_files::writeTestPoints("points", polygons, c.points);
        PatternSet set;
        const PatternReadOutcome outcome = readPatternFile("points.pat", set);
        ASSERT_TRUE(outcome.read) << outcome.refusal;
        EXPECT_EQ(set.kind, c.kind);
        // The MATLAB script says it outright.
        ASSERT_TRUE(readPatternFile("points.m", set).read);
        EXPECT_EQ(set.kind, SetKind::Test);
    }
}

// Values written otherwise than with six decimals read as strtod reads them.
TEST(PatternReader, ValuesOfOtherLengths) {
    const ScratchDirectory directory;
    TestPolygons polygons({shapes::kCentreSquare});
    polygons.withLines();
    pattern_files::writeTestPoints("points", polygons, {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}});
    std::string text = file_text::read("points.pat");
    const char* const values[] = {"0.1000000000000000055511151231257827", "1", "0.000000000000000000000000000001"};
    for (const char* value : values) text.replace(text.find("\n0.500000 ") + 1, 8, value);
    file_text::write("long.pat", text);

    PatternSet set;
    const PatternReadOutcome outcome = readPatternFile("long.pat", set);
    ASSERT_TRUE(outcome.read) << outcome.refusal;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(set.xs[i], std::strtod(values[i], nullptr)) << values[i];
        EXPECT_EQ(set.ys[i], 0.5);
    }
}

TEST(PatternReader, LabelsFromTheOutputs) {
    const ScratchDirectory directory;
    TestPolygons polygons({shapes::kTriangle, shapes::kLowerLeftSquare});
    polygons.withLines();
    // In the triangle only, in both, in the square only, in neither.
    pattern_files::writeTestPoints("points", polygons, {{0.5, 0.3, 0.1, 0.9}, {0.6, 0.2, 0.4, 0.9}});
    PatternSet set;
    ASSERT_TRUE(readPatternFile("points.m", set).read);
    const PatternLabel expected[] = {
        {Inside::OnePolygon, 1}, {Inside::SeveralPolygons, 0}, {Inside::OnePolygon, 2}, {Inside::NoPolygon, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(labelOf(set, i).inside, expected[i].inside) << i;
        EXPECT_EQ(labelOf(set, i).polygon, expected[i].polygon) << i;
    }
}

}  // namespace
