#pragma once
// The legend: right of the square a row per polygon with its colour and the
// rows for no polygon and for several; below it the marks of the training
// and the test points with their numbers.

#include <cairo.h>

#include "plot/picture_layout.hpp"

struct LegendContent {
    int polygons = 0;
    long long trainingPoints = -1;  // -1: no training set drawn
    long long testPoints = -1;      // -1: no test set drawn
};

void drawLegend(cairo_t* cr, const PictureLayout& layout, const LegendContent& content);
