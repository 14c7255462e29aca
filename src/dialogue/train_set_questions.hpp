#pragma once
// The dialogue's training set: the name questions for the nx by ny grid, as
// an SNNS file, a MATLAB script or both.

#include <string>

#include "console/console.hpp"
#include "polygons/polygon.hpp"

// kind: the output letter, s/S SNNS, m/M MATLAB, e/E both. The questions go
// to the console, with the progress line of each write. The base names
// written are stored in snnsName and matlabName, each only when a file of its
// kind is written. status::kOk, status::kOutOfMemory (before any prompt, for
// the flags, or during a write), or status::kInputEnded.
// REQUIRES: the polygons carry their lines; nx, ny >= 2 with nx * ny in an int.
int Train(Console& console, char kind, int nx, int ny, const Poligono* head, int polygons, std::string& snnsName,
          std::string& matlabName);
