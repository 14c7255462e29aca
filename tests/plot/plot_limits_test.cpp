// poligoni-plot under address-space limits from too small to start with up to
// plenty, for a set drawn as tens of thousands of rings on a large picture:
// every run either writes the whole picture or ends with its message in
// Italian and status 1, leaving nothing; none dies of a signal inside the
// drawing libraries.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "plot/plot_command.hpp"
#include "support/pattern_files.hpp"
#include "support/scratch_directory.hpp"
#include "support/test_polygons.hpp"

namespace {

class PlotUnderLimits : public testing::TestWithParam<const char*> {};

TEST_P(PlotUnderLimits, WholePictureOrMessageNeverASignal) {
#ifdef POLIGONI_SANITIZED
    GTEST_SKIP() << "no address-space limit under a sanitizer";
#endif
    const ScratchDirectory directory;
    TestPolygons polygons({shapes::kCentreSquare});
    polygons.withLines();
    pattern_files::writeTestPoints("points", polygons, pattern_files::drawnPoints(30000, 5));
    const std::set<std::string> inputs = plot_command::entries();
    const std::string picture = std::string("pic") + GetParam();
    int written = 0;
    int refused = 0;
    for (unsigned long long megabytes = 40; megabytes <= 200; megabytes += 10) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const plot_command::Result result =
            plot_command::run({"points.pat", "-o", picture, "--size", "4000"}, {megabytes << 20, 0});
        ASSERT_GE(result.exitStatus, 0) << "ended by signal " << -result.exitStatus;
        if (result.exitStatus == 0) {
            EXPECT_EQ(plot_command::entries().count(picture), 1u);
            ++written;
        } else {
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_EQ(result.err, "poligoni-plot: impossibile scrivere " + picture + ": memoria insufficiente\n");
            EXPECT_EQ(plot_command::entries(), inputs);
            ++refused;
        }
        std::remove(picture.c_str());
    }
    // The limits span both outcomes.
    EXPECT_GT(written, 0);
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, PlotUnderLimits, testing::Values(".png", ".svg", ".pdf"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param + 1); });

}  // namespace
