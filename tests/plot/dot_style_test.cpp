// The choice between dots and a raster, and the raster's blocks: by the
// points' spacing on the picture, and by their number, so that a dense set
// on a large picture is not drawn as millions of vector rings.
#include <gtest/gtest.h>

#include "plot/picture_style.hpp"

namespace {

struct Density {
    const char* name;
    int points;
    int side;
    bool raster;
    int rasterBlock;  // for a raster
};

void PrintTo(const Density& d, std::ostream* os) { *os << d.name; }

class DotStyleFor : public testing::TestWithParam<Density> {};

TEST_P(DotStyleFor, RasterByTheSpacingOrTheNumber) {
    const Density& d = GetParam();
    const DotStyle style = dotStyleFor(d.points, layoutFor(d.side).span());
    EXPECT_EQ(style.raster, d.raster);
    if (d.raster) {
        EXPECT_EQ(style.rasterBlock, d.rasterBlock);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, DotStyleFor,
                         testing::Values(Density{"FewPointsAreDots", 4, 800, false, 0},
                                         Density{"AGridOf60IsDots", 3600, 800, false, 0},
                                         Density{"AGridOf220IsABlockRaster", 48400, 800, true, 3},
                                         Density{"AMillionIsOnePixelEach", 1000000, 800, true, 1},
                                         // Over 3 pixels apart, but four million vector rings.
                                         Density{"FourMillionOnALargePicture", 4000000, 9000, true, 4},
                                         Density{"FourMillionOnTheLargest", 4000000, 10000, true, 4},
                                         Density{"JustTooManyForDots", kMostDots + 1, 10000, true, 35},
                                         Density{"AsManyAsDotsMayBe", kMostDots, 10000, false, 0}),
                         [](const testing::TestParamInfo<Density>& info) { return std::string(info.param.name); });

}  // namespace
