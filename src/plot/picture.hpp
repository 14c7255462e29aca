#pragma once
// The whole picture of the inputs on a cairo surface of the layout's side:
// background, points, polygons, axes, title and legend.

#include <cairo.h>

#include <string>

#include "plot/picture_layout.hpp"
#include "plot/plot_inputs.hpp"

// The file names of the sets, and the polygon file's.
std::string titleOf(const PlotInputs& inputs);

// False when memory ran out while drawing.
bool drawPicture(cairo_t* cr, const PictureLayout& layout, const PlotInputs& inputs);
