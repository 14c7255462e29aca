// The decision regions as poligoni-learn draws them, read back pixel by
// pixel (the SVG and PDF as rsvg-convert and pdftoppm draw them): inside the polygon the light shade of its colour, outside it the
// light grey of no polygon, and a test point the net gets wrong crossed out.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>

#include "plot/picture_style.hpp"
#include "plot/rendered_picture.hpp"
#include "support/scratch_directory.hpp"
#include "training/learn_command.hpp"

namespace {

struct DestroySurface {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, DestroySurface>;

Rgb pixelAt(cairo_surface_t* surface, double x, double y) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<int>(y) * stride);
    const std::uint32_t pixel = row[static_cast<int>(x)];
    return {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
            static_cast<unsigned char>(pixel)};
}

// A shade of colour toward white: each channel between the colour's and
// white, the same share of the way for all three.
void expectShadeOf(const Rgb& pixel, const Colour& colour) {
    const Rgb full = rgbOf(colour);
    const unsigned char channels[3][2] = {{pixel.red, full.red}, {pixel.green, full.green}, {pixel.blue, full.blue}};
    double share = -1;
    for (const auto& [got, of] : channels) {
        EXPECT_GE(got, of);
        if (of == 255) continue;
        const double part = (got - of) / (255.0 - of);
        if (share < 0) share = part;
        EXPECT_NEAR(part, share, 0.02);
    }
    EXPECT_GT(share, 0.2);
    EXPECT_LT(share, 0.9);
}

class RegionsInEachFormat : public ::testing::TestWithParam<const char*> {};

TEST_P(RegionsInEachFormat, ShowWhatTheNetSays) {
    const std::string picture = std::string("regions") + GetParam();
    if (!rendererAvailable(picture)) GTEST_SKIP() << rendererFor(picture) << " is not installed";
    const ScratchDirectory scratch;
    // Trained on the centre square alone, no test points drawn over it.
    const learn_command::Result learned = learn_command::run(
        {"-p", std::string(POLIGONI_FIXTURES) + "/square.pol", "-g", "30x30", "--hidden", "16", "--epochs", "400",
         "-o", picture, "--size", "400"});
    ASSERT_EQ(learned.exitStatus, 0) << learned.err;
    const std::optional<Pixels> pixels = renderPicture(picture);
    ASSERT_TRUE(pixels.has_value());
    ASSERT_EQ(pixels->width(), 400);
    const PictureLayout layout = layoutFor(400);
    expectShadeOf(pixels->at(layout.xOf(0.5), layout.yOf(0.6)), polygonColour(1));
    for (const auto& [x, y] : {std::pair{0.05, 0.05}, std::pair{0.95, 0.1}, std::pair{0.1, 0.9}}) {
        const Rgb outside = pixels->at(layout.xOf(x), layout.yOf(y));
        EXPECT_NEAR(outside.red, outside.green, 1);
        EXPECT_NEAR(outside.green, outside.blue, 1);
        EXPECT_LT(outside.red, 250);
        EXPECT_GT(outside.red, rgbOf(noPolygonColour()).red + 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RegionsInEachFormat, ::testing::Values(".png", ".svg", ".pdf"));

TEST(RegionsPicture, CrossesOutTheTestPointsTheNetGetsWrong) {
    const ScratchDirectory scratch;
    // One epoch cannot learn the square: test points are wrong, and each is
    // crossed out in black, which no region or dot is; the net trained long
    // gets every one right, and its picture's black is the polygon's number.
    const std::vector<std::string> common{"-p", std::string(POLIGONI_FIXTURES) + "/square.pol", "-g", "10x10",
                                          "--fraction", "0.3", "--hidden", "2", "--size", "400"};
    std::vector<std::string> early = common;
    early.insert(early.end(), {"--epochs", "1", "-o", "early.png"});
    std::vector<std::string> late = common;
    late.insert(late.end(), {"--epochs", "2000", "--hidden", "16", "-o", "late.png"});
    late.erase(late.begin() + 6, late.begin() + 8);
    const learn_command::Result first = learn_command::run(early);
    const learn_command::Result second = learn_command::run(late);
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    ASSERT_EQ(second.exitStatus, 0) << second.err;
    const auto blackPixels = [](const char* name) {
        const Surface surface(cairo_image_surface_create_from_png(name));
        const PictureLayout layout = layoutFor(400);
        int black = 0;
        for (double y = layout.frameTop + 1; y < layout.frameTop + layout.frameSide - 1; ++y) {
            for (double x = layout.frameLeft + 1; x < layout.frameLeft + layout.frameSide - 1; ++x) {
                const Rgb pixel = pixelAt(surface.get(), x, y);
                black += pixel.red < 30 && pixel.green < 30 && pixel.blue < 30;
            }
        }
        return black;
    };
    ASSERT_NE(second.out.find(", test 100.00 % (29 di 29)\n"), std::string::npos) << second.out;
    const std::size_t counted = first.out.find(", test ", first.out.find("\nesatti: "));
    const int right = std::stoi(first.out.substr(first.out.find('(', counted) + 1));
    ASSERT_LT(right, 29) << first.out;
    // A cross is black where its two strokes meet and along them, over at
    // least 4 pixels however the antialiasing falls.
    EXPECT_GE(blackPixels("early.png") - blackPixels("late.png"), (29 - right) * 4);
}

}  // namespace
