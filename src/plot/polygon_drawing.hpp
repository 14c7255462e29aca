#pragma once
// The polygons of a polygon file on the picture: each outline in its colour
// on a white halo, and its number at the middle of its vertices.

#include <cairo.h>

#include "plot/picture_layout.hpp"
#include "polygons/polygon.hpp"

void drawPolygons(cairo_t* cr, const PictureLayout& layout, const Poligono* head);
