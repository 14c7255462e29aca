// poligoni-plot under address-space limits from too small to start with up to
// plenty, for a set drawn as tens of thousands of rings and for one of a
// million points drawn as a raster, on a large picture: every run either
// writes the whole picture or ends with its message in Italian and status 1,
// the file that had the name kept; none dies of a signal inside the drawing
// libraries.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "plot/plot_command.hpp"
#include "support/file_text.hpp"
#include "support/pattern_files.hpp"
#include "support/scratch_directory.hpp"
#include "support/test_polygons.hpp"

namespace {

// The set's points, and the picture's extension.
struct LimitCase {
    int points;
    const char* extension;
};

void PrintTo(const LimitCase& limitCase, std::ostream* out) {
    *out << limitCase.points << " points, " << limitCase.extension;
}

class PlotUnderLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(PlotUnderLimits, WholePictureOrMessageNeverASignal) {
#ifdef POLIGONI_SANITIZED
    GTEST_SKIP() << "no address-space limit under a sanitizer";
#endif
    const ScratchDirectory directory;
    TestPolygons polygons({shapes::kCentreSquare});
    polygons.withLines();
    pattern_files::writeTestPoints("points", polygons, pattern_files::drawnPoints(GetParam().points, 5));
    const std::string picture = std::string("pic") + GetParam().extension;
    file_text::write(picture, "the old picture");
    const std::set<std::string> inputs = plot_command::entries();
    int written = 0;
    int refused = 0;
    for (unsigned long long megabytes = 40; megabytes <= 200; megabytes += 10) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const plot_command::Result result =
            plot_command::run({"points.pat", "-o", picture, "--size", "4000"}, {megabytes << 20, 0});
        ASSERT_GE(result.exitStatus, 0) << "ended by signal " << -result.exitStatus;
        EXPECT_EQ(plot_command::entries(), inputs);
        if (result.exitStatus == 0) {
            EXPECT_NE(file_text::read(picture), "the old picture");
            ++written;
        } else {
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_EQ(result.err, "poligoni-plot: impossibile scrivere " + picture + ": memoria insufficiente\n");
            EXPECT_EQ(file_text::read(picture), "the old picture");
            ++refused;
        }
        file_text::write(picture, "the old picture");
    }
    // The limits span both outcomes.
    EXPECT_GT(written, 0);
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, PlotUnderLimits,
                         testing::Values(LimitCase{30000, ".png"}, LimitCase{30000, ".svg"}, LimitCase{30000, ".pdf"},
                                         LimitCase{1000000, ".png"}, LimitCase{1000000, ".svg"},
                                         LimitCase{1000000, ".pdf"}),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                             return (info.param.points > 100000 ? std::string("Raster") : std::string("Dots")) +
                                    (info.param.extension + 1);
                         });

}  // namespace
