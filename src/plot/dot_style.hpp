#pragma once
// How the points of one set are drawn: the dot size follows their density,
// and a set too dense for separate dots is drawn as a raster, at most one
// colour to a pixel.

// Points closer than this many pixels, on average, are a raster.
inline constexpr double kRasterSpacing = 3;
// More points than this are a raster whatever their spacing: tens of
// thousands of vector rings take seconds to draw and megabytes to hold (at
// the default size, such a set is dense enough for a raster anyway).
inline constexpr int kMostDots = 40000;

struct DotStyle {
    bool raster;       // a raster of the occupied pixels, in place of vector dots
    int rasterBlock;   // for a raster: the side in pixels of the block a point takes, 1 to 3
    double radius;     // of a dot, a ring or half a square's side
    double ringWidth;  // of a test point's ring and an open square
};

// For points spread over a square of span pixels, their mean spacing being
// span / sqrt(points): dots 0.8 times that spacing across, within limits; a
// raster once the spacing falls below 3 pixels, where dots would touch and a
// vector picture would hold tens of thousands of them, or once there are
// more than kMostDots points. In the raster a point takes a block of pixels
// as wide as the spacing rounded up, so that the blocks cover the regions of
// the square without gaps; in a set with more points than the square has
// pixels that is one pixel per point. A pixel shows one colour.
// REQUIRES: points >= 1, span > 0.
DotStyle dotStyleFor(int points, double span);
