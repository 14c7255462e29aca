#pragma once
// Where everything stands on a picture of a given side: the title band, the
// frame of the unit square with its axes, the legend column, and the map
// from a point of the square to the picture.

struct PictureLayout {
    double side;       // of the whole picture, in pixels (points for PDF)
    double unit;       // a hundredth of the side: every length is a multiple of it
    double frameLeft;  // the frame around the unit square
    double frameTop;
    double frameSide;
    double inset;  // between the frame and the square's edges, so that dots on them stay whole
    double legendLeft;

    // The span of the unit square inside the frame.
    double span() const { return frameSide - 2 * inset; }
    // The picture position of a point of the square; y grows upwards.
    double xOf(double x) const { return frameLeft + inset + x * span(); }
    double yOf(double y) const { return frameTop + inset + (1 - y) * span(); }
};

// REQUIRES: side > 0.
PictureLayout layoutFor(int side);
