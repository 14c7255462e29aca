#pragma once
// The dialogue's training set: the name questions for the nx by ny grid, as
// an SNNS file, a MATLAB script or both.

#include <string>

#include "polygons/polygon.hpp"

// kind: the output letter, s/S SNNS, m/M MATLAB, e/E both. The base names
// written are stored in snnsName and matlabName, each only when a file of its
// kind is written. 0, -1 when memory ran out (before any prompt, for the
// flags), or status::kInputEnded.
// REQUIRES: the polygons carry their lines; nx, ny >= 2 with nx * ny in an int.
int Train(char kind, int nx, int ny, const Poligono* head, int polygons, std::string& snnsName,
          std::string& matlabName);
