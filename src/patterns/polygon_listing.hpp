#pragma once

#include "polygons/polygon.hpp"

// Prints the polygons with their vertices and edge lines.
void VisPol(const Poligono* head, int count);
