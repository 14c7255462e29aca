// The pictures read back pixel by pixel: the colour at the place of known
// points (inside polygon 1, inside polygon 2, inside both, outside all, on a
// vertex), the outlines and numbers of the polygons, the frame where the
// layout puts it; the same for the PNG, for the SVG as rsvg-convert renders
// it and for the PDF as pdftoppm renders it; dense sets as a raster.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "plot/picture_style.hpp"
#include "plot/plot_command.hpp"
#include "plot/rendered_picture.hpp"
#include "support/pattern_files.hpp"
#include "support/scratch_directory.hpp"

namespace {

constexpr int kSide = 800;
// Dot centres, outlines and rings come out of every renderer within this of
// the palette's colour; the palette's colours lie much further apart.
constexpr int kTolerance = 24;

const Rgb kWhite{255, 255, 255};
const Rgb kPolygon1 = rgbOf(polygonColour(1));
const Rgb kPolygon2 = rgbOf(polygonColour(2));
const Rgb kNoPolygon = rgbOf(noPolygonColour());
const Rgb kSeveral = rgbOf(severalPolygonsColour());

// Two squares that overlap in [0.4, 0.6]^2.
const PolygonCorners kLowSquare{{0.1, 0.1}, {0.6, 0.1}, {0.6, 0.6}, {0.1, 0.6}};
const PolygonCorners kHighSquare{{0.4, 0.4}, {0.9, 0.4}, {0.9, 0.9}, {0.4, 0.9}};
const char* const kPolygonFile = "0.1 0.1 0.6 0.1 0.6 0.6 0.1 0.6 p 0.4 0.4 0.9 0.4 0.9 0.9 0.4 0.9\n";

// Test points: in the low square only, in the high one only, in neither, in
// both.
const pattern_files::Points kTestPoints{{0.25, 0.75, 0.95, 0.45}, {0.15, 0.85, 0.05, 0.55}};

class PicturePixels : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!rendererAvailable(std::string("x") + GetParam())) {
            GTEST_SKIP() << rendererFor(std::string("x") + GetParam()) << " is not on PATH";
        }
        TestPolygons polygons({kLowSquare, kHighSquare});
        polygons.withLines();
        // Grid points every 0.1, on both squares' vertices and edges.
        pattern_files::writeGrid("grid", polygons, 11, 11);
        pattern_files::writeTestPoints("points", polygons, kTestPoints);
        std::ofstream("two.pol") << kPolygonFile;
    }

    // The picture of the arguments, drawn into pic plus the format's
    // extension and read back.
    Pixels draw(std::vector<std::string> arguments) {
        const std::string name = std::string("pic") + GetParam();
        arguments.insert(arguments.end(), {"-o", name, "--size", std::to_string(kSide)});
        const plot_command::Result result = plot_command::run(arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        std::optional<Pixels> pixels = renderPicture(name);
        if (!pixels) throw std::runtime_error("cannot read back " + name);
        EXPECT_EQ(pixels->width(), kSide);
        EXPECT_EQ(pixels->height(), kSide);
        return std::move(*pixels);
    }

    const ScratchDirectory directory_;
    const PictureLayout layout_ = layoutFor(kSide);
};

void expectColour(const Pixels& pixels, double x, double y, const Rgb& expected, const char* what) {
    const Rgb found = pixels.at(x, y);
    EXPECT_TRUE(near(found, expected, kTolerance))
        << what << " at (" << x << ", " << y << "): " << describe(found) << ", not " << describe(expected);
}

// Training points are filled dots in their polygon's colour.
TEST_P(PicturePixels, TrainingDotsInTheirPolygonsColours) {
    const Pixels pixels = draw({"grid.pat"});
    const PictureLayout& l = layout_;
    expectColour(pixels, l.xOf(0.2), l.yOf(0.2), kPolygon1, "inside polygon 1");
    expectColour(pixels, l.xOf(0.8), l.yOf(0.8), kPolygon2, "inside polygon 2");
    expectColour(pixels, l.xOf(0.5), l.yOf(0.5), kSeveral, "inside both");
    expectColour(pixels, l.xOf(0.0), l.yOf(1.0), kNoPolygon, "outside both, top left");
    expectColour(pixels, l.xOf(1.0), l.yOf(0.0), kNoPolygon, "outside both, bottom right");
    expectColour(pixels, l.xOf(0.1), l.yOf(0.1), kPolygon1, "vertex of polygon 1");
    expectColour(pixels, l.xOf(0.4), l.yOf(0.4), kSeveral, "vertex of polygon 2 inside polygon 1");
    expectColour(pixels, l.xOf(0.9), l.yOf(0.5), kPolygon2, "on an edge of polygon 2");
    expectColour(pixels, l.xOf(0.05), l.yOf(0.95), kWhite, "between dots");
    // The frame where the layout puts it, white either side of its left
    // line, and the square inside it with Y upwards.
    const double right = l.frameLeft + l.frameSide;
    const double bottom = l.frameTop + l.frameSide;
    for (const auto& [x, y] : {std::pair{l.frameLeft, l.yOf(0.375)},
                               {right, l.yOf(0.375)},
                               {l.xOf(0.375), l.frameTop},
                               {l.xOf(0.375), bottom}}) {
        EXPECT_LT(pixels.at(x, y).red, 160) << "no frame at (" << x << ", " << y << ")";
    }
    expectColour(pixels, l.frameLeft - 3, l.yOf(0.375), kWhite, "left of the frame");
    expectColour(pixels, l.frameLeft + 3, l.yOf(0.375), kWhite, "inside the frame");
    EXPECT_TRUE(l.frameLeft < l.xOf(0) && l.xOf(0) < l.xOf(1) && l.xOf(1) < right);
    EXPECT_TRUE(l.frameTop < l.yOf(1) && l.yOf(1) < l.yOf(0) && l.yOf(0) < bottom);
}

// Test points are rings: white in the middle, their colour on the ring; a
// point in both polygons an open square.
TEST_P(PicturePixels, TestPointsAsRings) {
    const Pixels pixels = draw({"points.pat"});
    const PictureLayout& l = layout_;
    const double radius = dotStyleFor(4, l.span()).radius;
    const Rgb colours[] = {kPolygon1, kPolygon2, kNoPolygon, kSeveral};
    for (int i = 0; i < 4; ++i) {
        const double x = l.xOf(kTestPoints.xs[i]);
        const double y = l.yOf(kTestPoints.ys[i]);
        const double edge = i == 3 ? 0.9 * radius : radius;
        SCOPED_TRACE("test point " + std::to_string(i + 1));
        expectColour(pixels, x, y, kWhite, "middle");
        expectColour(pixels, x + edge, y, colours[i], "ring");
        expectColour(pixels, x - edge, y, colours[i], "ring");
    }
}

// With -p the outlines in their polygon's colour, the numbers in black.
TEST_P(PicturePixels, PolygonOutlinesAndNumbers) {
    const Pixels pixels = draw({"grid.pat", "points.pat", "-p", "two.pol"});
    const PictureLayout& l = layout_;
    expectColour(pixels, l.xOf(0.35), l.yOf(0.1), kPolygon1, "bottom edge of polygon 1");
    expectColour(pixels, l.xOf(0.1), l.yOf(0.35), kPolygon1, "left edge of polygon 1");
    expectColour(pixels, l.xOf(0.9), l.yOf(0.65), kPolygon2, "right edge of polygon 2");
    expectColour(pixels, l.xOf(0.65), l.yOf(0.9), kPolygon2, "top edge of polygon 2");
    expectColour(pixels, l.xOf(0.2), l.yOf(0.2), kPolygon1, "inside polygon 1");
    // Each number at the middle of its vertices: dark pixels there, where
    // no dot is.
    for (double middle : {0.35, 0.65}) {
        int dark = 0;
        for (int dx = -6; dx <= 6; ++dx) {
            for (int dy = -6; dy <= 6; ++dy)
                dark += near(pixels.at(l.xOf(middle) + dx, l.yOf(middle) + dy), kSeveral, 60);
        }
        EXPECT_GT(dark, 5) << "no number at (" << middle << ", " << middle << ")";
    }
}

// A million points, more than the frame has pixels: one raster pixel per
// occupied pixel, every pixel of the square covered, and an SVG that stays
// small.
TEST_P(PicturePixels, DenseSetAsARaster) {
    TestPolygons polygons({kLowSquare, kHighSquare});
    polygons.withLines();
    pattern_files::writeGrid("dense", polygons, 1000, 1000);
    const Pixels pixels = draw({"dense.pat"});
    const PictureLayout& l = layout_;
    // The quarters of the frame, found from the frame alone.
    const auto quarter = [&](double across, double up) {
        return pixels.at(l.frameLeft + across * l.frameSide, l.frameTop + (1 - up) * l.frameSide);
    };
    EXPECT_TRUE(near(quarter(0.25, 0.25), kPolygon1, kTolerance)) << describe(quarter(0.25, 0.25));
    EXPECT_TRUE(near(quarter(0.75, 0.75), kPolygon2, kTolerance)) << describe(quarter(0.75, 0.75));
    EXPECT_TRUE(near(quarter(0.25, 0.75), kNoPolygon, kTolerance)) << describe(quarter(0.25, 0.75));
    EXPECT_TRUE(near(quarter(0.75, 0.25), kNoPolygon, kTolerance)) << describe(quarter(0.75, 0.25));
    expectColour(pixels, l.xOf(0.25), l.yOf(0.25), kPolygon1, "inside polygon 1");
    expectColour(pixels, l.xOf(0.75), l.yOf(0.75), kPolygon2, "inside polygon 2");
    expectColour(pixels, l.xOf(0.5), l.yOf(0.5), kSeveral, "inside both");
    int notGrey = 0;
    for (int x = static_cast<int>(l.xOf(0)); x < static_cast<int>(l.xOf(1)); ++x) {
        notGrey += !near(pixels.at(x, l.yOf(0.95)), kNoPolygon, kTolerance);
    }
    EXPECT_EQ(notGrey, 0) << "pixels of the row at Y = 0.95 not grey";
    if (std::string(GetParam()) == ".svg") {
        EXPECT_LT(std::filesystem::file_size("pic.svg"), 200000u);
    }
}

// A few points make large dots; many make small ones, apart; points too
// close for dots make a raster of blocks that covers their regions without a
// gap, and a small SVG.
TEST_P(PicturePixels, DotsFollowTheDensity) {
    TestPolygons polygons({kLowSquare});
    polygons.withLines();
    pattern_files::writeGrid("few", polygons, 2, 2);
    pattern_files::writeGrid("many", polygons, 60, 60);
    pattern_files::writeGrid("crowded", polygons, 220, 220);
    const PictureLayout& l = layout_;
    const Pixels few = draw({"few.pat"});
    expectColour(few, l.xOf(0) + 5, l.yOf(0), kNoPolygon, "5 pixels from a dot of a 2 x 2 grid");
    const Pixels many = draw({"many.pat"});
    expectColour(many, l.xOf(0), l.yOf(0), kNoPolygon, "a dot of a 60 x 60 grid");
    expectColour(many, l.xOf(0.5 / 59), l.yOf(0), kWhite, "between two dots of a 60 x 60 grid");
    const Pixels crowded = draw({"crowded.pat"});
    int covered = 0;
    for (int dx = 0; dx < 20; ++dx) {
        for (int dy = 0; dy < 20; ++dy) covered += near(crowded.at(l.xOf(0.3) + dx, l.yOf(0.3) + dy), kPolygon1, kTolerance);
    }
    EXPECT_EQ(covered, 400) << "of 400 pixels inside polygon 1 in its colour";
    if (std::string(GetParam()) == ".svg") {
        EXPECT_LT(std::filesystem::file_size("pic.svg"), 200000u);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PicturePixels, testing::Values(".png", ".svg", ".pdf"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param + 1); });

// The SNNS files and the MATLAB scripts of the same sets draw the same
// picture, but for the file names in the title.
TEST(SamePicture, FromBothFormats) {
    const ScratchDirectory directory;
    TestPolygons polygons({kLowSquare, kHighSquare});
    polygons.withLines();
    pattern_files::writeGrid("grid", polygons, 11, 11);
    pattern_files::writeTestPoints("points", polygons, pattern_files::drawnPoints(500, 3));
    ASSERT_EQ(plot_command::run({"grid.pat", "points.pat", "-o", "snns.png"}).exitStatus, 0);
    ASSERT_EQ(plot_command::run({"grid.m", "points.m", "-o", "matlab.png"}).exitStatus, 0);
    const std::optional<Pixels> snns = Pixels::ofPng("snns.png");
    const std::optional<Pixels> matlab = Pixels::ofPng("matlab.png");
    ASSERT_TRUE(snns && matlab);
    const PictureLayout layout = layoutFor(800);
    int different = 0;
    int coloured = 0;
    for (int y = static_cast<int>(layout.frameTop) - 2; y < 800; ++y) {
        for (int x = 0; x < 800; ++x) {
            const Rgb a = snns->at(x, y);
            different += !near(a, matlab->at(x, y), 0);
            coloured += !near(a, kWhite, 0);
        }
    }
    EXPECT_EQ(different, 0);
    EXPECT_GT(coloured, 10000);
}

}  // namespace
