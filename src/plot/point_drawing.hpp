#pragma once
// Draws the points of the sets on the picture, coloured by the polygons that
// contain them: training points as filled dots, test points as rings, points
// in several polygons as squares; sets too dense for dots as a raster.

#include <cairo.h>

#include <vector>

#include "pattern_reading/pattern_set.hpp"
#include "plot/picture_style.hpp"

// Returns true when the set is too dense for dots (dotStyleFor).
bool drawnAsRaster(const PictureLayout& layout, const PatternSet& set);

// Draws the dense sets as one raster of the frame's inside, a pixel per
// occupied pixel, later sets over earlier ones. Returns false when its pixels
// cannot be had;
// std::bad_alloc where the little that holds them cannot. A vector surface
// keeps the pixels until it is destroyed, so that cairo never copies them.
// REQUIRES: the sets have the same outputs.
bool drawRasterSets(cairo_t* cr, const PictureLayout& layout, const std::vector<const PatternSet*>& sets);

// Draws a set of separate dots, in one path per colour; on an image surface a
// test set's rings and open squares are stamped, each colour in turn, from
// masks of one mark. Returns false when memory ran out.
bool drawDotSet(cairo_t* cr, const PictureLayout& layout, const PatternSet& set);
