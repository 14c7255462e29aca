// Train and Test called in process: the test-set size, the drawing of the test
// points, and which names each output kind asks for and keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "patterns/test_set.hpp"
#include "patterns/training_set.hpp"
#include "support/console_capture.hpp"
#include "support/polygon_list.hpp"
#include "support/scratch_directory.hpp"

namespace {

struct SizeCase {
    int nx;
    int ny;
    double fraction;
    int size;
};

TEST(TestSetSize, ProductTimesFractionTruncatedAtLeastOne) {
    const SizeCase cases[] = {
        {10, 10, 0.5, 50},
        {10, 10, 0.005, 1},  // 0.5 truncates to 0
        // The double nearest 0.3 lies below it; the product is not rounded to
        // double before the truncation.
        {10, 10, 0.3, 29},
        {10, 10, 1, 100},
        {5, 5, 0.5, 12},
        {5, 5, 0.01, 1},
        {3, 2, 0.5, 3},
        {46341, 46340, 1, 2147441940},
        // 1503209357.9999999: a double product would round up to ...358.
        {46341, 46340, 0.7, 1503209357},
    };
    for (const SizeCase& row : cases) {
        EXPECT_EQ(testSetSize(row.nx, row.ny, row.fraction), row.size)
            << row.nx << " x " << row.ny << " x " << row.fraction;
    }
}

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> filesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The coordinate pairs of an SNNS file, as printed.
std::vector<std::string> snnsPoints(const std::string& content) {
    std::istringstream in(content);
    std::string line;
    for (int i = 0; i < 8; ++i) std::getline(in, line);
    std::vector<std::string> points;
    while (std::getline(in, line)) points.push_back(line.substr(0, line.find("  ")));
    return points;
}

// The points the standard generator yields after srand(seed): X then Y, each
// rand() / 2^31, pattern after pattern.
std::vector<std::string> drawnPoints(unsigned seed, int n) {
    std::srand(seed);
    std::vector<std::string> points;
    for (int i = 0; i < n; ++i) {
        const double x = std::rand() / 2147483648.0;
        const double y = std::rand() / 2147483648.0;
        char text[64];
        std::snprintf(text, sizeof text, "%lf %lf", x, y);
        points.push_back(text);
    }
    return points;
}

TEST(TestSet, PointsDrawnAlternatelyFromTheGeneratorSeededWithTheTime) {
    const ScratchDirectory directory;
    PolygonList polygons{shapes::kCentreSquare};
    polygons.withLines();
    const std::time_t before = std::time(nullptr);
    {
        ConsoleCapture console("punti\n");
        // Qualified: inside a test body, plain Test names the fixture class.
        ASSERT_EQ(::Test('s', 30, 10, 0.5, polygons.head(), polygons.count(), "", ""), 0);
    }
    const std::time_t after = std::time(nullptr);
    const std::vector<std::string> written = snnsPoints(readWhole(directory.path() / "punti.pat"));
    ASSERT_EQ(written.size(), 150u);
    bool matched = false;
    for (std::time_t seed = before; seed <= after && !matched; ++seed) {
        matched = drawnPoints(static_cast<unsigned>(seed), 150) == written;
    }
    EXPECT_TRUE(matched) << "no seed between " << before << " and " << after << " draws the written points";
}

struct KindCase {
    char kind;
    std::string prompts;
    std::vector<std::string> files;
    bool keepsSnnsName;
    bool keepsMatlabName;
};

const std::string kSnnsTrainingPrompt = "\nInserire il nome del file del train set per SNNS (senza estensione): ";
const std::string kMatlabTrainingPrompt = "\nInserire il nome del file del train set per MATLAB (senza estensione): ";

// A buffer whose kind is not written keeps what it held; a letter outside the
// six asks nothing and writes nothing.
TEST(Train, EachKindAsksAndKeepsOnlyItsNames) {
    const KindCase cases[] = {
        {'s', kSnnsTrainingPrompt, {"a.pat"}, true, false},
        {'S', kSnnsTrainingPrompt, {"a.pat"}, true, false},
        {'m', kMatlabTrainingPrompt, {"a.m"}, false, true},
        {'M', kMatlabTrainingPrompt, {"a.m"}, false, true},
        {'e', kSnnsTrainingPrompt + kMatlabTrainingPrompt, {"a.m", "a.pat"}, true, true},
        {'E', kSnnsTrainingPrompt + kMatlabTrainingPrompt, {"a.m", "a.pat"}, true, true},
        {'x', "", {}, false, false},
    };
    PolygonList polygons{shapes::kCentreSquare};
    polygons.withLines();
    for (const KindCase& row : cases) {
        SCOPED_TRACE(std::string(1, row.kind));
        const ScratchDirectory directory;
        const std::string name = "a";
        std::string snnsName = "earlier";
        std::string matlabName = "earlier";
        ConsoleCapture console(name + "\n" + name + "\n");
        EXPECT_EQ(Train(row.kind, 3, 3, polygons.head(), polygons.count(), snnsName, matlabName), 0);
        EXPECT_EQ(console.output(), row.prompts);
        EXPECT_EQ(filesIn(directory.path()), row.files);
        EXPECT_EQ(snnsName, row.keepsSnnsName ? name : "earlier");
        EXPECT_EQ(matlabName, row.keepsMatlabName ? name : "earlier");
    }
}

}  // namespace
