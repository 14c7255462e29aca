// Memory that runs out anywhere in a run, in process: every allocation of
// the engine's kind made to fail in turn, and the standard containers' made
// to throw at points spread over the run. Each time the run ends with its
// message and status 1 (255 for the polygon reader's records, as the
// program ends), and leaves no picture and no temporary file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/exit_status.hpp"
#include "common/allocation.hpp"
#include "plot/failing_new.hpp"
#include "plot/picture_output.hpp"
#include "plot/plot_command.hpp"
#include "plot/plot_run.hpp"
#include "support/pattern_files.hpp"
#include "support/scratch_directory.hpp"

namespace {

struct InProcessRun {
    int exitStatus;
    bool newThrew;
    std::string err;
    std::set<std::string> entries;
};

// The run with operator new armed to throw at allocation throwingNew of the
// run itself, if not 0.
InProcessRun runInProcess(const std::vector<std::string>& arguments, long throwingNew = 0) {
    std::vector<const char*> argv{"poligoni-plot"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out;
    std::ostringstream err;
    InProcessRun run;
    failing_new::throwOnAllocation(throwingNew);
    run.exitStatus = exitCode(runPlot(static_cast<int>(argv.size()), argv.data(), out, err));
    run.newThrew = failing_new::thrown();
    failing_new::throwOnAllocation(0);
    run.err = err.str();
    run.entries = plot_command::entries();
    return run;
}

class PlotMemory : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        TestPolygons polygons({{{0.1, 0.1}, {0.6, 0.1}, {0.6, 0.6}, {0.1, 0.6}}, {{0.4, 0.4}, {0.9, 0.4}, {0.9, 0.9}}});
        polygons.withLines();
        // A sparse training grid, a dense one and test points: every path.
        pattern_files::writeGrid("grid", polygons, 11, 11);
        pattern_files::writeGrid("dense", polygons, 400, 400);
        pattern_files::writeTestPoints("points", polygons, pattern_files::drawnPoints(50, 9));
        std::ofstream("two.pol") << "0.1 0.1 0.6 0.1 0.6 0.6 0.1 0.6 p 0.4 0.4 0.9 0.4 0.9 0.9\n";
        inputs_ = plot_command::entries();
        arguments_ = {"grid.pat", "dense.m", "points.pat", "-p", "two.pol", "-o", std::string("pic") + GetParam()};
    }

    const ScratchDirectory directory_;
    std::set<std::string> inputs_;
    std::vector<std::string> arguments_;
};

TEST_P(PlotMemory, EachReportedAllocationInTurn) {
    const std::string picture = std::string("pic") + GetParam();
    std::set<std::string> messages;
    long failing = 1;
    for (;; ++failing) {
        allocation::failOnCall(failing);
        const InProcessRun run = runInProcess(arguments_);
        allocation::failOnCall(0);
        if (run.exitStatus == 0) break;
        SCOPED_TRACE("allocation " + std::to_string(failing));
        EXPECT_EQ(run.exitStatus, run.err == "\nProgramma abortito! Memoria insufficiente\n" ? 255 : 1) << run.err;
        EXPECT_NE(run.err.find("emoria insufficiente"), std::string::npos) << run.err;
        EXPECT_EQ(run.entries, inputs_);
        messages.insert(run.err);
        ASSERT_LT(failing, 1000) << "the run never completes";
    }
    EXPECT_EQ(runInProcess(arguments_).entries.count(picture), 1u);
    // The polygon reader's, the reader's buffer and arrays for each file,
    // the drawing's.
    for (const std::string& expected :
         {std::string("\nProgramma abortito! Memoria insufficiente\n"),
          std::string("poligoni-plot: grid.pat:1: memoria insufficiente\n"),
          std::string("poligoni-plot: grid.pat:9: memoria insufficiente per 121 pattern\n"),
          std::string("poligoni-plot: dense.m:9: memoria insufficiente per 160000 pattern\n"),
          std::string("poligoni-plot: points.pat:9: memoria insufficiente per 50 pattern\n"),
          "poligoni-plot: impossibile scrivere " + picture + ": memoria insufficiente\n"}) {
        EXPECT_EQ(messages.count(expected), 1u) << expected;
    }
}

TEST_P(PlotMemory, ContainersThatThrow) {
    long calls = 0;
    for (long failing = 1, next = 2;; std::swap(failing, next), next += failing) {
        const InProcessRun run = runInProcess(arguments_, failing);
        calls = failing;
        if (!run.newThrew) {
            EXPECT_EQ(run.exitStatus, 0) << run.err;
            break;
        }
        SCOPED_TRACE("allocation " + std::to_string(failing));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, "poligoni-plot: memoria insufficiente\n");
        EXPECT_EQ(run.entries, inputs_);
    }
    EXPECT_GT(calls, 10);
}

// The in-process runs leave cairo's and fontconfig's caches, as the program
// does before it ends: released when the tests are over.
class ReleaseDrawingCaches : public testing::Environment {
public:
    void TearDown() override { releaseDrawingCaches(); }
};
const testing::Environment* const kReleaseDrawingCaches = testing::AddGlobalTestEnvironment(new ReleaseDrawingCaches);

INSTANTIATE_TEST_SUITE_P(Formats, PlotMemory, testing::Values(".png", ".svg", ".pdf"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param + 1); });

}  // namespace
