#pragma once
// The frame of the unit square with its ticks at 0, 0.25, ..., 1 and their
// values, the axis names, and the title above.

#include <cairo.h>

#include <string_view>

#include "plot/picture_layout.hpp"

void drawAxes(cairo_t* cr, const PictureLayout& layout);
void drawTitle(cairo_t* cr, const PictureLayout& layout, std::string_view title);
