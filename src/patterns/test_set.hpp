#pragma once
// The test set: a fraction of nx*ny points drawn at random in the unit square.

#include <string>

#include "polygons/polygon.hpp"

// The product of the sizes times the fraction with a 64-bit significand,
// truncated; 0 becomes 1.
int testSetSize(int nx, int ny, double fraction);

// 0, -1 when an array cannot be allocated, or status::kInputEnded. Each test
// file's name must differ from the training name of the same kind.
int Test(char kind, int nx, int ny, double fraction, const Poligono* head, int polygons,
         const std::string& snnsTrainingName, const std::string& matlabTrainingName);
