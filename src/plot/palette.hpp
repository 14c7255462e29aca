#pragma once
// The colours of the picture: one per polygon from a palette that readers
// with the common colour-vision deficiencies tell apart, a neutral grey for
// points in no polygon and black for points in several.

#include "pattern_reading/pattern_set.hpp"

struct Colour {
    double red;
    double green;
    double blue;
};

// Seven colours (Okabe and Ito's palette without its black); polygon 8 takes
// polygon 1's colour again, and so on: the numbers on the outlines tell them
// apart.
inline constexpr int kPaletteColours = 7;

// REQUIRES: polygon >= 1.
Colour polygonColour(int polygon);
Colour noPolygonColour();
Colour severalPolygonsColour();
Colour colourOf(const PatternLabel& label);

// The 8-bit channels of a colour, as a PNG holds them.
struct Rgb {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};
Rgb rgbOf(const Colour& colour);
