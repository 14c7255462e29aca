#pragma once
// Text on the picture: one sans-serif face, placed by its baseline and
// aligned on a point, shrunk where it would not fit its room.

#include <cairo.h>

#include <string_view>

#include "plot/palette.hpp"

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

// The same in black on a white halo, readable over dots and outlines.
void drawHaloText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style);

// The width drawText gives the text, shrinking included.
double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style);

// The height of a digit at size: what centres a line of text on a point.
double digitHeight(double size);
