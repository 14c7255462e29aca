#pragma once
// The listing of a pass's polygons, shown once they are read: every vertex
// beside the edge line that starts at it.

#include "polygons/polygon.hpp"

// Prints the number of polygons, then each polygon with its vertices and edge
// lines.
// REQUIRES: the polygons carry their lines; count is their number.
void VisPol(const Poligono* head, int count);
