#pragma once
// How the points of one set are drawn: the dot size follows their density,
// and a set too dense for separate dots is drawn as a raster of at most one
// dot per pixel.

struct DotStyle {
    bool raster;       // one pixel per occupied pixel, in place of vector dots
    double radius;     // of a dot, a ring or half a square's side
    double ringWidth;  // of a test point's ring and an open square
};

// For points spread over a square of span pixels: dots a little under half
// their mean spacing span / sqrt(points) across, within limits; a raster once
// that spacing falls below 2 pixels, where dots would merge anyway, and so for
// every set with more points than the square has pixels.
// REQUIRES: points >= 1, span > 0.
DotStyle dotStyleFor(int points, double span);
