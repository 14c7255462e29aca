// Train and Test called in process: the drawing of the test points, and which
// names each output kind asks for and keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/set_questions.hpp"
#include "support/console_capture.hpp"
#include "support/file_text.hpp"
#include "support/test_polygons.hpp"
#include "support/scratch_directory.hpp"

namespace {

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
    TestPolygons polygons{shapes::kCentreSquare};
    polygons.withLines();
    const std::time_t before = std::time(nullptr);
    {
        ConsoleCapture console("punti\n");
        // Qualified: inside a test body, plain Test names the fixture class.
        ASSERT_EQ(::Test(console, 's', 30, 10, 0.5, polygons.view(), "", "", std::nullopt), SetFilesEnd::Written);
    }
    const std::time_t after = std::time(nullptr);
    const std::vector<std::string> written = snnsPoints(file_text::read(directory.path() / "punti.pat"));
    ASSERT_EQ(written.size(), 150u);
    bool matched = false;
    for (std::time_t seed = before; seed <= after && !matched; ++seed) {
        matched = drawnPoints(static_cast<unsigned>(seed), 150) == written;
    }
    EXPECT_TRUE(matched) << "no seed between " << before << " and " << after << " draws the written points";
}

// With a seed the points are those the generator gives after srand(seed).
TEST(TestSet, PointsDrawnFromAGivenSeed) {
    const ScratchDirectory directory;
    TestPolygons polygons{shapes::kCentreSquare};
    polygons.withLines();
    {
        ConsoleCapture console("punti\n");
        ASSERT_EQ(::Test(console, 's', 30, 10, 0.5, polygons.view(), "", "", 7u), SetFilesEnd::Written);
    }
    EXPECT_EQ(snnsPoints(file_text::read(directory.path() / "punti.pat")), drawnPoints(7, 150));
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
    TestPolygons polygons{shapes::kCentreSquare};
    polygons.withLines();
    for (const KindCase& row : cases) {
        SCOPED_TRACE(std::string(1, row.kind));
        const ScratchDirectory directory;
        const std::string name = "a";
        std::string snnsName = "earlier";
        std::string matlabName = "earlier";
        ConsoleCapture console(name + "\n" + name + "\n");
        EXPECT_EQ(Train(console, row.kind, 3, 3, polygons.view(), snnsName, matlabName), SetFilesEnd::Written);
        EXPECT_EQ(console.output(), row.prompts);
        EXPECT_EQ(filesIn(directory.path()), row.files);
        EXPECT_EQ(snnsName, row.keepsSnnsName ? name : "earlier");
        EXPECT_EQ(matlabName, row.keepsMatlabName ? name : "earlier");
    }
}

}  // namespace
