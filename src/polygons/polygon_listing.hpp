#pragma once
// The listing of a pass's polygons, shown once they are read: every vertex
// beside the edge line that starts at it.

#include <string>

#include "polygons/polygon.hpp"

// The text of the listing: the number of polygons, then each polygon with its
// vertices and edge lines. The front ends print it.
// REQUIRES: the polygons carry their lines; count is their number.
std::string VisPol(const Poligono* head, int count);
