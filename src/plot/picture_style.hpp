#pragma once
// Says how the picture looks: where everything stands on a picture of a given
// side, the colours of the polygons and the points, the size of the dots for
// a set's density, and text in one face placed by its baseline.

#include <cairo.h>

#include <string_view>

// The layout: the title band, the frame of the unit square with its axes,
// the legend column, and the map from a point of the square to the picture.
struct PictureLayout {
    double side;       // of the whole picture, in pixels (points for PDF)
    double unit;       // a hundredth of the side: every length is a multiple of it
    double frameLeft;  // the frame around the unit square
    double frameTop;
    double frameSide;
    double inset;  // between the frame and the square's edges, so that dots on them stay whole
    double legendLeft;

    // Returns the span of the unit square inside the frame.
    double span() const { return frameSide - 2 * inset; }
    // Return the picture position of a point of the square; y grows upwards.
    double xOf(double x) const { return frameLeft + inset + x * span(); }
    double yOf(double y) const { return frameTop + inset + (1 - y) * span(); }
};

// REQUIRES: side > 0.
PictureLayout layoutFor(int side);

// The colours: one per polygon from a palette that readers with the common
// colour-vision deficiencies tell apart, a neutral grey for points in no
// polygon and black for points in several.
struct Colour {
    double red;
    double green;
    double blue;
};

// Seven colours (Okabe and Ito's palette without its black); polygon 8 takes
// polygon 1's colour again, and so on: the numbers on the outlines tell them
// apart.
inline constexpr int kPaletteColours = 7;

// Return the colour of polygon (numbered from 1), of no polygon and of
// several.
// REQUIRES: polygon >= 1.
Colour polygonColour(int polygon);
Colour noPolygonColour();
Colour severalPolygonsColour();

// The 8-bit channels of a colour, as a PNG holds them.
struct Rgb {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};
// Returns colour's channels, each rounded to the nearest of 0 to 255.
Rgb rgbOf(const Colour& colour);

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
    int rasterBlock;   // for a raster: the side in pixels of the block a point takes, as wide as the spacing
    double radius;     // of a dot, a ring or half a square's side
    double ringWidth;  // of a test point's ring and an open square
};

// Returns how points spread over a square of span pixels are drawn, their mean
// spacing being span / sqrt(points): dots 0.8 times that spacing across, within
// limits; a raster once the spacing falls below 3 pixels, where dots would
// touch and a vector picture would hold tens of thousands of them, or once
// there are more than kMostDots points. In the raster a point takes a block of
// pixels as wide as the spacing rounded up, so that the blocks cover the
// regions of the square without gaps; in a set with more points than the square
// has pixels that is one pixel per point. A pixel shows one colour.
// REQUIRES: points >= 1, span > 0.
DotStyle dotStyleFor(int points, double span);

// Text on the picture: one sans-serif face, placed by its baseline and
// aligned on a point, shrunk where it would not fit its room.
enum class Align { Left, Centre, Right };
enum class Weight { Normal, Bold };

struct TextStyle {
    double size;
    Align align = Align::Left;
    Weight weight = Weight::Normal;
    double maxWidth = 0;  // 0: no limit; else a wider text is drawn smaller to fit
};

// Draws text in the current source colour with its baseline at y.
void drawText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style);

// Draws text as drawText does, in black on a white halo, readable over dots and
// outlines.
void drawHaloText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style);

// Returns the width drawText gives the text, shrinking included.
double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style);

// Returns the height of a digit at size: what centres a line of text on a
// point.
double digitHeight(double size);
