#pragma once
// Draws what stands over the points: each polygon's outline in its colour on a
// white halo with its number at the middle of its vertices; the frame of the
// unit square with its ticks at 0, 0.25, ..., 1 and their values, the axis
// names and the title above; and the legend: right of the square a row per
// polygon with its colour and the rows for no polygon and for several, below
// it the marks of the training and the test points with their numbers.

#include <cairo.h>

#include <string_view>

#include "plot/picture_style.hpp"
#include "polygons/polygon.hpp"

// Draws the outline and number of each polygon of the list from head.
void drawPolygons(cairo_t* cr, const PictureLayout& layout, const Poligono* head);

// Draw the frame with its ticks, values and axis names (drawAxes), and the
// title above it (drawTitle).
void drawAxes(cairo_t* cr, const PictureLayout& layout);
void drawTitle(cairo_t* cr, const PictureLayout& layout, std::string_view title);

struct LegendContent {
    int polygons = 0;
    long long trainingPoints = -1;  // -1: no training set drawn
    long long testPoints = -1;      // -1: no test set drawn
};

// Draws the legend of content right of the square.
void drawLegend(cairo_t* cr, const PictureLayout& layout, const LegendContent& content);
